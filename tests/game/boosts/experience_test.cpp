#include "game/boosts/experience.h"

#include <gtest/gtest.h>

#include "game/persistence/player.h"
#include "support/event_recorder.h"
#include "support/game_harness.h"

namespace game {
namespace {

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

// Level 3 runs from 100 to 200, so a total of 150 is half way. Level 1 starts from 0, so 20 of 50
// gives 0.4.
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
    // Level 57 needs 50 * 2^56, about 3.6 * 10^18. From level 100 on the totals no longer fit in
    // 64 bits, and at 1000 not in a float either, though their ratio must still come out right.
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

    testing::EventRecorder* added = testing::EventRecorder::ListenToWallet(WalletAmount::Level);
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
