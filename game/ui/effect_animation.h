#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
struct Sprite;
}

namespace game {

// The show of a pooled effect, played from the start every time the effect is taken from its
// pool, in real time: it rises, swells and fades, and steps through its frames. Floating texts
// rise and fade; an explosion flashes through its frames.
class EffectAnimation : public engine::Copyable<EffectAnimation> {
public:
    float duration = 1.0f;
    // How far it rises (canvas units) and how it scales over `duration`.
    engine::Vector2 rise;
    float startScale = 1;
    float endScale = 1;
    // The part of `duration`, from 0 to 1, after which it fades out.
    float fadeFrom = 1;
    // Frames of the effect's Image, one after the other; it hides after the last.
    std::vector<std::shared_ptr<const engine::Sprite>> frames;
    float frameSeconds = 0.07f;

    void OnEnable() override;
    void Update() override;

private:
    float _elapsed = 0;
    engine::Vector2 _from;
};

}  // namespace game
