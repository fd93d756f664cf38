#pragma once

#include <functional>
#include <memory>

#include "engine/tween/ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every cycle starts again from the start values
    Yoyo,     // every other cycle plays backwards
};

struct TweenState;

// A handle to a running tween, from Tweens. Settings chain and apply before the tween's first
// frame: Tweens::Scale(button, 1.18f, 0.7f).SetLoops(-1).SetEase(Ease::Linear). A handle to a tween
// that ended, or was killed, does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : _state(std::move(state)) {}

    Tween& SetEase(Ease ease);
    // Number of cycles, -1 for endless; one by default.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on real time, untouched by the time scale.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetDelay(float seconds);
    // Called once, after the last cycle (not when killed, unless killed with completion).
    Tween& OnComplete(std::function<void()> callback);

    bool IsActive() const;
    // Stops it where it is, or with `complete` at its end value (and its completion callback).
    void Kill(bool complete = false);

private:
    std::weak_ptr<TweenState> _state;
};

}  // namespace engine
