#include "game/boosts/experience_rules.h"

#include <string>

namespace game {

BigInteger ExperienceRules::GetPoints(int32_t tunnelNumber) {
    return (tunnelNumber - 1) / 3 + 1;
}

BigInteger ExperienceRules::GetPointsRequiredForAddingLevel(int32_t currentLevel) {
    if (currentLevel <= 1) return 50;
    return BigInteger::Pow(2, currentLevel - 1) * 50;
}

BigInteger ExperienceRules::GetReward(int32_t level) {
    BigInteger reward = 500;
    // Each level pays half as much again as the one before, truncated at every step.
    for (int32_t taken = 1; taken < level; ++taken) reward = BigInteger::Multiply(reward, 1.5);
    return reward;
}

float ExperienceRules::GetProgress(int32_t level, const BigInteger& experience) {
    const BigInteger lower = level < 2 ? BigInteger() : GetPointsRequiredForAddingLevel(level - 1);
    const BigInteger range = GetPointsRequiredForAddingLevel(level) - lower;
    const BigInteger have = experience - lower;
    // Both sides are cut to their leading 18 digits so that they fit 64 bits.
    static const BigInteger EIGHTEEN_DIGITS = BigInteger::Pow(10, 18);
    BigInteger divisor = 1;
    if (range >= EIGHTEEN_DIGITS) {
        divisor = BigInteger::Pow(10, static_cast<int32_t>(range.ToString().size()) - 18);
    }
    return static_cast<float>(static_cast<double>((have / divisor).LongValue()) /
                              static_cast<double>((range / divisor).LongValue()));
}

}  // namespace game
