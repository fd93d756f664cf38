#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// A cover over the whole game screen that fades away as the game scene starts, so the mine comes
// in out of the dark after the splash. It takes the screen's taps while it fades and lets them
// through once it has gone.
class Fader : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float fadeTime = 1;

    void Start() override;
};

}  // namespace game
