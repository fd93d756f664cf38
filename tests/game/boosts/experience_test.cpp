#include "game/boosts/experience.h"

#include <gtest/gtest.h>

#include "game/foundation/event_name.h"
#include "game/persistence/player.h"
#include "support/event_recorder.h"
#include "support/game_harness.h"

namespace game {
namespace {

TEST(ExperienceRulesTest, ThresholdsDoubleFromFiftyAndBlocksPayOneMorePointEveryThreeTunnels) {
    const std::pair<int, int> thresholds[] = {{1, 50}, {2, 100}, {3, 200}, {4, 400}, {5, 800}, {11, 51200}};
    for (const auto& [level, points] : thresholds) {
        EXPECT_EQ(Experience::GetPointsRequiredForAddingLevel(level), points) << level;
    }
    const std::pair<int, int> blocks[] = {{1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {30, 10}};
    for (const auto& [tunnel, points] : blocks) EXPECT_EQ(Experience::GetPoints(tunnel), points) << tunnel;
}

TEST(ExperienceRulesTest, LevelRewardsGrowByHalfTruncatedAtEveryStep) {
    const std::pair<int, int> rewards[] = {{1, 500}, {2, 750}, {3, 1125}, {4, 1687}, {5, 2530}, {6, 3795}};
    for (const auto& [level, reward] : rewards) EXPECT_EQ(Experience::GetReward(level), reward) << level;
}

TEST(ExperienceRulesTest, TheHighestLevelStillHasAThresholdAndAReward) {
    EXPECT_EQ(Experience::GetPointsRequiredForAddingLevel(Experience::MAX_LEVEL),
              BigInteger::Pow(2, Experience::MAX_LEVEL - 1) * 50);
    EXPECT_GT(Experience::GetReward(Experience::MAX_LEVEL), 0);
    EXPECT_THROW(Experience::GetPointsRequiredForAddingLevel(Experience::MAX_LEVEL + 1), OverflowError);
}

class ExperienceTest : public ::testing::Test {
protected:
    void Boot(int level, const BigInteger& experience) {
        game.Boot();
        Player::SetLevel(level);
        Player::SetExperience(experience);
        // The threshold follows the level as it is at start.
        Experience::Instance().OnStart();
    }
    testing::GameHarness game;
};

TEST_F(ExperienceTest, ProgressIsThePartOfTheCurrentLevelsRangeReached) {
    struct Case {
        int level;
        BigInteger experience;
        float progress;
    };
    const Case cases[] = {
        {1, 0, 0.0f}, {1, 20, 0.4f}, {1, 50, 1.0f}, {2, 50, 0.0f}, {2, 75, 0.5f}, {3, 150, 0.5f},
    };
    for (const Case& c : cases) {
        Boot(c.level, c.experience);
        EXPECT_FLOAT_EQ(Experience::Instance().GetProgress(), c.progress)
            << "level " << c.level << ", experience " << c.experience.ToString();
    }
}

TEST_F(ExperienceTest, ProgressStaysExactBeyondEighteenDigits) {
    for (int level : {57, 58, 100, 1000, Experience::MAX_LEVEL}) {
        const BigInteger lower = Experience::GetPointsRequiredForAddingLevel(level - 1);
        const BigInteger range = Experience::GetPointsRequiredForAddingLevel(level) - lower;
        Boot(level, lower + range / 4);
        EXPECT_NEAR(Experience::Instance().GetProgress(), 0.25f, 1e-6f) << level;
        Boot(level, lower + range);
        EXPECT_FLOAT_EQ(Experience::Instance().GetProgress(), 1.0f) << level;
    }
}

TEST_F(ExperienceTest, TakingALevelDoublesTheThresholdAndLeavesTheTotal) {
    Boot(1, 45);
    Experience& experience = Experience::Instance();
    EXPECT_TRUE(experience.CanAddExperience());
    Player::AddExperience(20);
    EXPECT_FALSE(experience.CanAddExperience());
    EXPECT_EQ(experience.GetReward(), 500);

    testing::EventRecorder* added = testing::EventRecorder::Listen(EventName::LEVEL_ADDED);
    experience.AddLevel();
    EXPECT_EQ(added->heard, 1);
    EXPECT_EQ(Player::level(), 2);
    EXPECT_EQ(Player::experience(), 50);
    EXPECT_TRUE(experience.CanAddExperience());
    EXPECT_FLOAT_EQ(experience.GetProgress(), 0.0f);
    EXPECT_EQ(experience.GetReward(), 750);
    Player::AddExperience(60);
    EXPECT_EQ(Player::experience(), 100);
}

}  // namespace
}  // namespace game
