/*
 * Computes each easing curve as a closed formula of t, with no state. The input is not clamped, so
 * callers pass 0 to 1, and the Back curves leave that range in their output.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

float Evaluate(Ease ease, float t) {
    constexpr float PI = std::numbers::pi_v<float>;
    constexpr float BACK = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InSine:
            return 1 - std::cos(t * PI / 2);
        case Ease::OutSine:
            return std::sin(t * PI / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * PI)) / 2;
        // Dips to about -0.1 near t = 0.42 before rising to 1, so a value eased with it first
        // moves backwards; OutBack mirrors this and overshoots to about 1.1.
        case Ease::InBack:
            return t * t * ((BACK + 1) * t - BACK);
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + u * u * ((BACK + 1) * u + BACK);
        }
        case Ease::OutBounce: {
            // Four parabolas that meet at 1: the first gets there at t = 1 / D, and the later ones
            // dip to 0.75, 0.9375 and 0.984375.
            constexpr float N = 7.5625f, D = 2.75f;
            if (t < 1 / D) return N * t * t;
            if (t < 2 / D) return N * (t - 1.5f / D) * (t - 1.5f / D) + 0.75f;
            if (t < 2.5f / D) return N * (t - 2.25f / D) * (t - 2.25f / D) + 0.9375f;
            return N * (t - 2.625f / D) * (t - 2.625f / D) + 0.984375f;
        }
    }
    return t;
}

}  // namespace engine
