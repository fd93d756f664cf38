#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/displayed_amount.h"

namespace game {

// The player's settings. They belong to the device rather than to the game: kept apart from the
// saved game, they survive deleting it and are not carried by an exported save.
struct SettingsData {
    bool soundEffects = true;
    // 0 to 1.
    float soundEffectsVolume = 0.8f;
    bool music = true;
    float musicVolume = 0.5f;
    NumberNotation numberNotation = NumberNotation::Letters;
    // No shakes, jitters or pulses; coin streams become a single fade.
    bool reducedMotion = false;
    // 30 frames a second, 10 while the player is away.
    bool batterySaver = false;
    // Percent of every text's size: one of TEXT_SIZES.
    int textSize = 100;
    // A code of LANGUAGES; empty until the first start chooses one from the system's.
    std::string language;

    bool operator==(const SettingsData&) const = default;

    // A JSON object with one member a setting, named as the fields above.
    std::string ToJson() const;
    // What the text holds, member by member: a member that is missing keeps its default, and one
    // that is not of its kind or out of range keeps its default and is named in `problems`.
    static SettingsData FromJson(std::string_view json, std::vector<std::string>& problems);
};

}  // namespace game
