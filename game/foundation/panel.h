#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// The game's panel kinds. Their names go into analytics texts, so they keep their spelling.
enum class Panel : int32_t {
    Worker = 0,
    Level = 1,
    Upgrades = 2,
    Skills = 3,
    Crystals = 4,
    OfflineIncome = 5,
    PowerUp = 6,
    Block = 7,
    // The player's settings, from the top bar's gear.
    Settings = 8,
};

// The two frames a panel can sit in; the name ends the frame's resource name.
enum class Background : int32_t {
    Medium = 0,
    Bottom = 1,
};

// The side a panel slides in from.
enum class Direction : int32_t {
    Left = 0,
    Right = 1,
    Bottom = 2,
};

// The names of the kinds, in the order of their values.
inline constexpr std::array<std::string_view, 9> PANEL_NAMES = {
    "Worker", "Level", "Upgrades", "Skills", "Crystals", "OfflineIncome", "PowerUp", "Block", "Settings",
};
static_assert(PANEL_NAMES.size() == static_cast<size_t>(Panel::Settings) + 1);

inline constexpr std::array<std::string_view, 2> BACKGROUND_NAMES = {"Medium", "Bottom"};
static_assert(BACKGROUND_NAMES.size() == static_cast<size_t>(Background::Bottom) + 1);

constexpr std::string_view PanelName(Panel panel) {
    return PANEL_NAMES[static_cast<size_t>(panel)];
}

constexpr std::string_view BackgroundName(Background background) {
    return BACKGROUND_NAMES[static_cast<size_t>(background)];
}

}  // namespace game
