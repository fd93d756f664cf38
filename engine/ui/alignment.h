#pragma once

#include "engine/core/math.h"

namespace engine {

// Where content sits inside a rectangle.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The alignment as fractions of the free space: x from the left, y from the top (0, 0.5 or 1).
inline Vector2 AlignmentShare(Alignment alignment) {
    const int i = static_cast<int>(alignment);
    return {static_cast<float>(i % 3) / 2.0f, static_cast<float>(i / 3) / 2.0f};
}

}  // namespace engine
