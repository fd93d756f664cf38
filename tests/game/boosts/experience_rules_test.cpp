/*
 * Pins the formulas for level thresholds, block points and level rewards to worked values, up to
 * the highest level.
 */
#include "game/boosts/experience_rules.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// A threshold is 50 * 2^(level - 1), so level 11 needs 50 * 1024 = 51200. Points are 1 + (tunnel -
// 1) / 3 in whole numbers: tunnel 30 gives 1 + 9.
TEST(ExperienceRulesTest, ThresholdsDoubleFromFiftyAndBlocksPayOneMorePointEveryThreeTunnels) {
    const std::pair<int, int> thresholds[] = {{1, 50}, {2, 100}, {3, 200}, {4, 400}, {5, 800}, {11, 51200}};
    for (const auto& [level, points] : thresholds) {
        EXPECT_EQ(ExperienceRules::GetPointsRequiredForAddingLevel(level), points) << level;
    }
    const std::pair<int, int> blocks[] = {{1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {30, 10}};
    for (const auto& [tunnel, points] : blocks)
        EXPECT_EQ(ExperienceRules::GetPoints(tunnel), points) << tunnel;
}

// Each reward builds on the truncated one before: 1125 gives 1687, and 1687 gives 2530, where
// truncating once at the end would give 2531.
TEST(ExperienceRulesTest, LevelRewardsGrowByHalfTruncatedAtEveryStep) {
    const std::pair<int, int> rewards[] = {{1, 500}, {2, 750}, {3, 1125}, {4, 1687}, {5, 2530}, {6, 3795}};
    for (const auto& [level, reward] : rewards) EXPECT_EQ(ExperienceRules::GetReward(level), reward) << level;
}

TEST(ExperienceRulesTest, TheHighestLevelStillHasAThresholdAndAReward) {
    EXPECT_EQ(ExperienceRules::GetPointsRequiredForAddingLevel(ExperienceRules::MAX_LEVEL),
              BigInteger::Pow(2, ExperienceRules::MAX_LEVEL - 1) * 50);
    EXPECT_GT(ExperienceRules::GetReward(ExperienceRules::MAX_LEVEL), 0);
    // One level further throws instead of returning a wrong number.
    EXPECT_THROW(ExperienceRules::GetPointsRequiredForAddingLevel(ExperienceRules::MAX_LEVEL + 1),
                 OverflowError);
}

}  // namespace
}  // namespace game
