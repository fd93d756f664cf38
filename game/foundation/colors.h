#pragma once

#include "engine/core/math.h"

namespace game {

// The game's six opaque colours.
struct Colors {
    static constexpr engine::Color blue{0, 0, 1};
    static constexpr engine::Color yellow{1, 0.92f, 0.016f};
    static constexpr engine::Color white{1, 1, 1};
    static constexpr engine::Color green{0, 1, 0};
    static constexpr engine::Color gold{0.98f, 0.854f, 0.345f};
    // The dark brown of words written on the panels' parchment.
    static constexpr engine::Color ink = engine::Color::FromRgb(0x3B2416);
};

}  // namespace game
