#pragma once

#include <array>
#include <string_view>

namespace game {

// The keys of the stored game. Loading reads exactly the keys GetAllFields lists, so a new key
// joins that list too; unless it is one of the typed keys it is read back as text.
class SaveKeyName {
public:
    static constexpr std::string_view MONEY = "money";
    static constexpr std::string_view CRYSTALS = "crystals";
    static constexpr std::string_view EXPERIENCE = "experience";
    static constexpr std::string_view FRACTIONAL_PART_OF_EXPERIENCE = "fractionalPartOfExperience";
    static constexpr std::string_view LEVEL = "level";
    static constexpr std::string_view TUNNELS = "tunnels";
    static constexpr std::string_view UPGRADES = "upgrades";
    static constexpr std::string_view SKILLS = "skills";
    static constexpr std::string_view CRYSTALS_PANEL = "crystalsPanel";
    static constexpr std::string_view DOUBLE_INCOME = "doubleIncome";
    static constexpr std::string_view TUTORIAL = "tutorial";
    static constexpr std::string_view POWER_UPS = "powerUps";
    static constexpr std::string_view SAVED_AT = "savedAt";

    static constexpr std::array<std::string_view, 13> GetAllFields() {
        return {MONEY,          CRYSTALS,      EXPERIENCE, FRACTIONAL_PART_OF_EXPERIENCE,
                LEVEL,          TUNNELS,       UPGRADES,   SKILLS,
                CRYSTALS_PANEL, DOUBLE_INCOME, TUTORIAL,   POWER_UPS,
                SAVED_AT};
    }
};

}  // namespace game
