#include "game/scenes/mine_test_switches.h"

#include <gtest/gtest.h>

#include "game/boosts/experience.h"
#include "game/mine/camera_settings.h"
#include "game/persistence/player.h"
#include "mine_fixture.h"

namespace game {
namespace {

using MineTestSwitchesTest = testing::MineTest;

TEST_F(MineTestSwitchesTest, BuildAMineFromTheCommandLinesSettings) {
    Boot(540, 960, {},
         {{"level", "9"},
          {"tunnels", "7"},
          {"workers", "3"},
          {"money", "123456789012345678901234567890"},
          {"crystals", "40"}});
    game->Frames(10);
    const auto& records = Player::tunnelsData().tunnels;
    // Seven open tunnels plus the locked one that follows the last open one, so indexes 0 to 6 are
    // open and 7 is locked.
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(records[6].state, TunnelState::Unlocked);
    EXPECT_EQ(records[7].state, TunnelState::LockedOrTooLowLevel);
    // Three workers go to the deepest open tunnels: indexes 4 to 6 are tunnels 5 to 7.
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].WasWorkerHired(), i >= 4 && i <= 6) << i;
    EXPECT_EQ(Player::level(), 9);
    EXPECT_EQ(Player::money(), BigInteger("123456789012345678901234567890", 10));
    EXPECT_EQ(Player::crystals(), 40);
    EXPECT_TRUE(Shown("Tunnel 8/Locked")) << "level 9 lets tunnel 8 be bought";
    EXPECT_EQ(CameraSettings::Instance().tunnelOnTop, 1) << "eight tunnels fit on a 16:9 screen";
    EXPECT_EQ(game->log().Count(engine::LogLevel::Error), 0u);
}

// The level switch moves the level bar's threshold with it: a level-4 player's bar holds 400 points,
// not the first level's 50, and the experience switch is held at the set level's threshold.
TEST_F(MineTestSwitchesTest, TheLevelSwitchSetsTheThresholdOfThatLevel) {
    struct Case {
        const char* level;
        const char* experience;
        int heldAt;
        bool levelUpOffered;
    };
    // Both thresholds fit 50 doubled once a level: 50 × 2^3 = 400 at level 4 and 50 × 2^9 = 25600
    // at level 10. So 1000 and 30000 are cut down and offer the level-up, while 20000 stays as it
    // is.
    for (const Case& c : {Case{"4", "50", 50, false}, Case{"4", "1000", 400, true},
                          Case{"10", "30000", 25600, true}, Case{"10", "20000", 20000, false}}) {
        Boot(540, 960, {}, {{"level", c.level}, {"experience", c.experience}});
        game->Frames(3);
        EXPECT_EQ(Player::experience(), c.heldAt) << c.level << " " << c.experience;
        EXPECT_EQ(Experience::Instance().IsLevelUpOffered(), c.levelUpOffered)
            << c.level << " " << c.experience;
    }
}

TEST_F(MineTestSwitchesTest, WithoutThemNothingIsSavedAndBadValuesAreLeftOut) {
    Boot();
    const std::string fresh = StoredTunnels();
    EXPECT_FALSE(game->store().Get(SaveGameData::EntryName("money"))) << "no switch, no write";
    Boot(540, 960, {}, {{"tunnels", "many"}, {"level", "0"}, {"money", "12x"}, {"crystals", "-5"}});
    game->Frames(3);
    EXPECT_EQ(game->log().Count(engine::LogLevel::Error), 4u);
    EXPECT_EQ(Player::crystals(), 0) << "a negative amount is one the next start would refuse";
    EXPECT_EQ(Player::tunnelsData().tunnels.size(), 2u);
    EXPECT_EQ(Player::level(), 1);
    EXPECT_EQ(Player::money(), 0);
    EXPECT_EQ(StoredTunnels(), fresh);
}

}  // namespace
}  // namespace game
