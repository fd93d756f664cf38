#include "game/boosts/block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "engine/world/box_collider_2d.h"
#include "engine/world/sprite_renderer.h"
#include "game/mine/camera_settings.h"
#include "game/mine/core_loop_fixture.h"
#include "game/mine/tunnel.h"
#include "game/ui/top_bar.h"
#include "support/analytics_recorder.h"

namespace game {
namespace {

using BlockTest = testing::CoreLoopTest;

// The texts rising from a block now.
std::vector<std::string> FloatingTexts(const Block& block) {
    std::vector<std::string> texts;
    for (engine::Object* item : block.canvas->children()) {
        // Items that are inactive are skipped, so texts no longer showing do not count. The result
        // keeps the order of the canvas's children, which the tests of "1/3" before "2/3" and of
        // back() as the newest text rely on.
        if (item->name() != "Floating text" || !item->activeInHierarchy()) continue;
        texts.push_back(item->GetComponent<engine::Text>()->text);
    }
    return texts;
}

TEST_F(BlockTest, ASweepBreaksEachBlockItLeavesOnceUnderTheTunnelsButtonsToo) {
    // Without a drill the hire button lies over blocks 4 and 5; with one, the upgrade button
    // stands at the row's end. A sweep that went down on the row breaks all eight either way.
    for (const bool withDrill : {false, true}) {
        Boot();
        if (withDrill) HireFirstDrill();
        ASSERT_EQ(Money(), 0);
        SwipeRow(1);
        EXPECT_EQ(AwayBlocks(1), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "drill " << withDrill;
        EXPECT_EQ(Money(), 8) << "drill " << withDrill;
        EXPECT_EQ(Experience(), 8) << "drill " << withDrill;
        EXPECT_EQ(FloatingTexts(BlockOf(1, 1)), (std::vector<std::string>{"1 <sprite name=\"Money\">"}));
    }
}

TEST_F(BlockTest, AFingerThatWentDownOnTheHireButtonLeavesTheBlocksUnderItAlone) {
    Boot();
    // Slid off the button along the row: only the blocks it leaves clear of the button break.
    const engine::Vector2 onButton = OnScreen(BlockOf(1, 4));
    Swipe(onButton, {OnScreen(BlockOf(1, 8)).x + 30, onButton.y});
    EXPECT_EQ(AwayBlocks(1), (std::vector<int>{6, 7, 8}));
    EXPECT_FALSE(TunnelOf(1).GetTunnelRecord()->WasWorkerHired());
    // A tap on it hires, and nothing under it breaks.
    HireFirstDrill();
    EXPECT_TRUE(TunnelOf(1).GetTunnelRecord()->WasWorkerHired());
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(AwayBlocks(1), (std::vector<int>{6, 7, 8}));
}

TEST_F(BlockTest, FingersThatCannotBreakABlock) {
    Boot();
    // A second finger on the screen is ignored while the first is down.
    const engine::Vector2 first = OnScreen(BlockOf(1, 1)), second = OnScreen(BlockOf(1, 2));
    engine::Input::PressPointer(1, first);
    // Both fingers are down before the frame runs, and the second lifts first, so block 2 would
    // break here if its finger counted.
    engine::Input::PressPointer(2, second);
    game->Frames(1);
    engine::Input::ReleasePointer(2, second);
    engine::Input::ReleasePointer(1, first);
    game->Frames(1);
    EXPECT_EQ(AwayBlocks(1), (std::vector<int>{1}));

    // A swipe that runs off the window counts the block it left, once.
    Swipe(OnScreen(BlockOf(1, 7)), {OnScreen(BlockOf(1, 8)).x + 400, OnScreen(BlockOf(1, 8)).y});
    // Block 1 is still in the list from the first part: too little time has passed for it to come
    // back.
    EXPECT_EQ(AwayBlocks(1), (std::vector<int>{1, 7, 8}));

    // Just after the camera moved, taps go through to nothing.
    CameraSettings::Instance().Move(false);
    // One frame after these moves a tap on block 3 does nothing; 0.2 s later the same tap breaks
    // it.
    CameraSettings::Instance().Move(true);
    game->Frames(1);
    TapBlock(BlockOf(1, 3));
    EXPECT_FALSE(BlockOf(1, 3).WasDestroyed());
    game->Advance(0.2);
    TapBlock(BlockOf(1, 3));
    EXPECT_TRUE(BlockOf(1, 3).WasDestroyed());
    // Blocks 1, 7, 8 and 3 at 1 coin each: neither the second finger nor the ignored tap paid.
    EXPECT_EQ(Money(), 4);
}

TEST_F(BlockTest, WorkInProgressShowsAsTextAndCracksAndTheBreakPaysTheBlocksReward) {
    Boot(540, 960, {}, {{"tunnels", "10"}});
    game->Frames(15);
    Block* block = nullptr;
    for (int t = 1; t <= 10; ++t) {
        for (const auto& candidate : TunnelOf(t).blocks) {
            if (candidate->unitsOfWorkRequired() == 3 && !candidate->isSuper) block = candidate.Get();
        }
    }
    ASSERT_NE(block, nullptr) << "the seeded draw gives one of ten tunnels a block of three units";
    const int64_t money = Money();
    block->AddUnitsOfWork(true);
    EXPECT_EQ(block->workProgress->text, "1/3");
    EXPECT_TRUE(block->cracks->enabled());
    EXPECT_EQ(block->cracks->sprite, block->cracksStages[0]);
    block->AddUnitsOfWork(true);
    EXPECT_EQ(block->workProgress->text, "2/3");
    EXPECT_EQ(block->cracks->sprite, block->cracksStages[1]);
    EXPECT_EQ(FloatingTexts(*block), (std::vector<std::string>{"1/3", "2/3"}));
    block->AddUnitsOfWork(true);
    EXPECT_TRUE(block->WasDestroyed());
    EXPECT_EQ(Money() - money, 10) << "a block of three units pays 10";
    EXPECT_EQ(block->workProgress->text, "");
    EXPECT_FALSE(block->cracks->enabled());
    EXPECT_FALSE(block->workProgress->enabled());
    EXPECT_EQ(FloatingTexts(*block).back(), "10 <sprite name=\"Money\">");
    // Extra work on a block that is away counts for nothing.
    block->AddUnitsOfWork(true);
    block->DestroyBlock(true, false);
    EXPECT_EQ(Money() - money, 10);
}

TEST_F(BlockTest, ABrokenBlockStaysAwayHalfASecondToTwoAndAHalfAndComesBackWithANewLife) {
    Boot();
    SwipeRow(1);
    const std::vector<int> away = AwayBlocks(1);
    // Indexed by block number, 1 to 8, with slot 0 unused. A block that never returns keeps -1 and
    // fails the lower bound below; the upper bound alone would let it pass.
    std::vector<double> backAfter(9, -1);
    // 200 frames are 3.3 s at 60 a second, past the longest absence of 2.5 s.
    for (int frame = 1; frame <= 200; ++frame) {
        game->Frames(1);
        for (int number : away) {
            if (backAfter[number] < 0 && !BlockOf(1, number).WasDestroyed()) backAfter[number] = frame / 60.0;
        }
    }
    for (int number : away) {
        // The sweep broke them over the ten frames before its lift.
        EXPECT_GE(backAfter[number], 0.5 - 12 / 60.0) << number;
        // A return is noticed at the end of a frame, hence one frame of slack.
        EXPECT_LE(backAfter[number], 2.5 + 1 / 60.0) << number;
        EXPECT_EQ(BlockOf(1, number).unitsOfWork(), 0);
        EXPECT_TRUE(BlockOf(1, number).boxCollider2D->enabled());
    }
}

TEST_F(BlockTest, ABlockCoveredByTheDrillWaitsForItToMoveOn) {
    Boot();
    HireFirstDrill();
    game->Advance(3.2);  // block 1 broken by the drill, which walks to block 2
    ASSERT_TRUE(BlockOf(1, 1).WasDestroyed());
    // Longer than the 2.5 s any uncovered block stays away, so by now nothing but the drill can be
    // holding block 1 back.
    game->Advance(2.6);
    EXPECT_TRUE(BlockOf(1, 1).WasDestroyed()) << "the drill at block 2 covers it";
    game->Advance(5);  // the drill works at block 4 now, past the blocks it covers
    EXPECT_FALSE(BlockOf(1, 1).WasDestroyed());
}

TEST_F(BlockTest, ExperienceStopsAtTheLevelsThresholdWithTheLevelButtonShown) {
    Boot(540, 960, {}, {{"experience", "45"}});
    TopBar& topBar = TopBar::Instance();
    EXPECT_FALSE(topBar.levelButton->activeSelf());
    SwipeRow(1);
    EXPECT_EQ(Experience(), 50);
    EXPECT_TRUE(topBar.levelButton->activeSelf());
    game->Advance(3);
    SwipeRow(1);
    EXPECT_EQ(Experience(), 50) << "dropped past the threshold";
    EXPECT_EQ(Money(), 16) << "while the money still comes";
}

// The coin is paid within the call, while its text waits for the burst. The burst sits on the same
// canvas, but FloatingTexts picks items by name and so does not count it.
TEST_F(BlockTest, TheBombsBlockBurstsAndShowsItsPayAfterTheBurst) {
    Boot();
    Block& block = BlockOf(1, 3);
    block.DestroyBlock(true, true);
    EXPECT_EQ(Money(), 1);
    EXPECT_TRUE(block.WasDestroyed());
    engine::Object* burst = Find("Tunnel 1/Unlocked/Block 3/Canvas/Explosion");
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->activeInHierarchy());
    EXPECT_TRUE(FloatingTexts(block).empty());
    game->Advance(0.8);
    EXPECT_EQ(FloatingTexts(block), (std::vector<std::string>{"1 <sprite name=\"Money\">"}));
    game->Advance(1.5);
    EXPECT_EQ(Find("Tunnel 1/Unlocked/Block 3/Canvas/Explosion"), nullptr) << "back in its pool after 2 s";
}

TEST_F(BlockTest, ASuperBlockPaysItsCurrencyOnlyWhenSomeoneBrokeIt) {
    Boot();
    struct Case {
        CurrencyType reward;
        bool gain;
        int64_t money, crystals, experience;
    };
    // Tunnel 1's best block pays 1, so a money super block of multiple 100 pays 100.
    for (const Case& c :
         {Case{CurrencyType::Money, true, 100, 0, 20}, Case{CurrencyType::Crystals, true, 0, 5, 20},
          Case{CurrencyType::Crystals, false, 0, 0, 0}, Case{CurrencyType::Money, false, 0, 0, 0}}) {
        // The cases share one game and one block, so the totals go back to zero before each.
        Player::SetMoney(BigInteger(0));
        Player::SetCrystals(BigInteger(0));
        Player::SetExperience(BigInteger(0));
        Block& block = BlockOf(1, 1);
        // Lets the block broken by the case before come back; work on a block that is away would
        // count for nothing.
        game->Advance(3);
        ASSERT_FALSE(block.WasDestroyed());
        block.isSuper = true;
        block.superBlockReward = c.reward;
        // Set for crystals as well, whose pay stays at 5 whatever this multiple says.
        block.superBlockMultiplier = 100;
        // Made anew in each case, so it holds the events of this break alone.
        testing::AnalyticsRecorder analytics;
        block.DestroyBlock(c.gain, false);
        // Reported once when broken, not when it only went away.
        EXPECT_EQ(analytics.events(), c.gain ? std::vector<std::string>{"Super block was destroyed"}
                                             : std::vector<std::string>{});
        EXPECT_EQ(Money(), c.money);
        EXPECT_EQ(Player::crystals().LongValue(), c.crystals);
        EXPECT_EQ(Experience(), c.experience);
        // The block stops being super and is marked as destroyed even when nobody gained from it.
        EXPECT_FALSE(block.isSuper);
        EXPECT_TRUE(block.superBlockWasDestroyed);
    }
}

}  // namespace
}  // namespace game
