#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/foundation/date_time.h"

namespace game {

enum class SkillType : int32_t { Bomb = 0, MidasTouch = 1, SuperSpeed = 2 };

// The names of the types, in the order of their values; the skills' pictures carry them.
inline constexpr std::array<std::string_view, 3> SKILL_TYPE_NAMES = {"Bomb", "MidasTouch", "SuperSpeed"};
static_assert(SKILL_TYPE_NAMES.size() == static_cast<size_t>(SkillType::SuperSpeed) + 1);

// Throws std::out_of_range for a value outside the enumeration.
constexpr std::string_view SkillTypeName(SkillType type) {
    return SKILL_TYPE_NAMES.at(static_cast<size_t>(type));
}

// One skill's level and cool-down, kept as an end time so that it runs on while the game is closed.
struct SkillData {
    SkillData() = default;
    explicit SkillData(SkillType type) : type(type) {}

    SkillType type = SkillType::Bomb;
    // A skill at level 0 has not been bought.
    int32_t level = 0;
    DateTime endDateOfWaiting;
    // Seconds of super speed still to run; 0 when it is off.
    double timeLeft = 0;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("type", self.type, SkillType::SuperSpeed);
        visit("level", self.level);
        visit("endDateOfWaiting", self.endDateOfWaiting);
        visit("timeLeft", self.timeLeft);
    }
};

struct SkillsData {
    std::vector<SkillData> skills;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("skills", self.skills);
    }
};

}  // namespace game
