#pragma once

#include <cstdint>
#include <vector>

#include "game/foundation/date_time.h"

namespace game {

enum class SkillType : int32_t { Bomb = 0, MidasTouch = 1, SuperSpeed = 2 };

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
