#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {

class Component;
class Object;

// What a tween is; only Tween and Tweens touch it.
struct TweenState {
    const Object* object = nullptr;
    const Component* component = nullptr;  // set when the target is a component
    LifeToken life;
    double duration = 0;
    double delay = 0;
    double elapsed = 0;
    int loops = 1;
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool started = false;
    bool finished = false;
    std::function<void()> begin;       // takes the start values
    std::function<void(float)> apply;  // sets the value for an eased progress
    std::function<void()> onComplete;
};

// Ends a tween: at its end value and with its callback when `complete`.
void FinishTween(TweenState& state, bool complete);

}  // namespace engine
