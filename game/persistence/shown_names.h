#pragma once

#include <array>

#include "engine/locale/language.h"
#include "game/persistence/power_ups_data.h"
#include "game/persistence/skills_data.h"
#include "game/persistence/upgrades_data.h"

namespace game {

// The names the player reads for the upgrades, skills and power-ups: the type names with a space
// before each inner capital (PanelManager::CamelCaseToNormalText), written out so that the
// translators' template holds them. A test keeps each equal to what the rule makes.
constexpr std::array<const char*, UPGRADE_TYPE_NAMES.size()> UPGRADE_NAMES{
    engine::Msg("Players Power Of Destroying Blocks"),
    engine::Msg("Chances For Super Block"),
    engine::Msg("Experience"),
    engine::Msg("Better Blocks"),
    engine::Msg("Reward For Destroying Super Block"),
    engine::Msg("Time Of Showing Super Block"),
};
constexpr std::array<const char*, SKILL_TYPE_NAMES.size()> SKILL_NAMES{
    engine::Msg("Bomb"),
    engine::Msg("Midas Touch"),
    engine::Msg("Super Speed"),
};
constexpr std::array<const char*, POWER_UP_TYPE_NAMES.size()> POWER_UP_NAMES{
    engine::Msg("Super Blocks"), engine::Msg("Helper Stronger"), engine::Msg("Horse Power Swipe"),
    engine::Msg("More Money"),   engine::Msg("Exp Event"),
};

}  // namespace game
