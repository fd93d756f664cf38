#pragma once

namespace engine {

// Easing curves of tweens: progress in, eased progress out, 0 → 0 and 1 → 1.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
};

float Evaluate(Ease ease, float t);

}  // namespace engine
