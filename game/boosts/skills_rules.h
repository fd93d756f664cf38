#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/big_integer.h"
#include "game/foundation/date_time.h"
#include "game/foundation/economy.h"
#include "game/persistence/skills_data.h"

namespace game {

// Prices, values and panel texts of the three skills, and how their stored cool-downs are read,
// as plain arithmetic for Skills and for anything that works them out without a game scene.
class SkillsRules {
public:
    static constexpr size_t TYPE_COUNT = static_cast<size_t>(SkillType::SuperSpeed) + 1;
    // What ending every cool-down at once costs, in crystals.
    static constexpr int32_t refreshCrystalsPrice = 20;
    // Seconds of real time between two steps of a countdown on a skill button.
    static constexpr float textUpdateFrequency = 1.0f;
    // The most levels one skill can hold. No play comes near it: super speed's thousandth level
    // costs more than 10^399 crystals, while every price up to it still fits an amount. A stored
    // level above it can only be damage, and nothing is sold past it.
    static constexpr int32_t MAX_LEVEL = 1000;

    // `startPrice`, then `level` times: price × multiplier / 10, truncated at every step.
    static BigInteger GetPrice(int32_t level, const BigInteger& startPrice, const BigInteger& multiplier);
    // The skill's price at `level`, from the economy's table of skills.
    static BigInteger GetPrice(SkillType type, int32_t level);
    // The skill's row of that table: prices, value and gain, cool-down.
    static const Economy::SkillRow& GetRow(SkillType type);
    // level × levelGain + startValue.
    static double GetCurrentValue(int32_t level, double startValue, double levelGain);
    // The panel's texts of a skill: its value ("6", "6s" for seconds) and what the next level adds
    // ("+1", "+2s"); both empty before the first level is bought.
    static std::string GetCurrentValueText(int32_t level, double value, bool inSeconds);
    static std::string GetUpgradeValueText(int32_t level, double levelGain, bool inSeconds);

    // The list of a new game: every type in ascending order, at level 0, never used.
    static std::vector<SkillData> NewGameSkills();
    // Makes the list hold exactly one record per type: the first of each type is kept, the later
    // ones dropped and missing types added at level 0. A level below 0 or above MAX_LEVEL reads as
    // 0. Returns what was wrong, for the log.
    static std::vector<std::string> RepairList(SkillsData& data);
    static bool IsAtMaxLevel(const SkillData& skillData);

    // Cooling down: the end of waiting still lies ahead. At the very moment it ends the skill is
    // ready, so a cool-down ended by a refresh does not count as running in the same instant.
    static bool IsWaiting(const SkillData& skillData, DateTime now);
    // Seconds from `now` to the end of waiting; 0 once it has passed.
    static double SecondsLeft(DateTime end, DateTime now);
    // No end of waiting lies further ahead than `longestSeconds` from now: one that does comes
    // from a clock set back or a damaged store and is pulled back to that.
    static DateTime ClampEndOfWaiting(DateTime end, DateTime now, double longestSeconds);
    // A stored time left of super speed as play may use it: a negative or non-finite value is
    // damage and reads as 0, and none is longer than `longestSeconds`.
    static double ReadTimeLeft(double stored, double longestSeconds);
    // The wait of a countdown's next step: a whole step, or what is left of the time when that is
    // shorter, in tenths so that the shared waits stay few. Never below a tenth.
    static float NextStep(double secondsLeft, float frequency);
};

}  // namespace game
