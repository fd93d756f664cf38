#include "game/mine/worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "core_loop_fixture.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "game/mine/columns_manager.h"
#include "game/mine/tunnel.h"
#include "game/ui/top_bar.h"

namespace game {
namespace {

using WorkerTest = testing::CoreLoopTest;

// Tunnel 1 at levels 0: a step takes 1 s and a unit of work 2 s, so block s breaks 3s seconds
// after the hire and a passage of eight blocks of one unit takes 26 s.
TEST_F(WorkerTest, AHiredDrillWalksInBreaksEveryBlockAndStartsAgainAfterTheLastStep) {
    Boot();
    HireFirstDrill();
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(Shown("Tunnel 1/Unlocked/Worker"));
    EXPECT_EQ(DrillOf(1).step(), 1);
    EXPECT_TRUE(DrillOf(1).isMoving());

    game->Advance(1.1);
    EXPECT_TRUE(DrillOf(1).isWorking());
    EXPECT_TRUE(Shown("Tunnel 1/Unlocked/Worker/Drill/Bit point/Sparks"));
    game->Advance(2);
    EXPECT_EQ(Money(), 1);
    EXPECT_FALSE(DrillOf(1).isWorking());
    EXPECT_FALSE(Shown("Tunnel 1/Unlocked/Worker/Drill/Bit point/Sparks"));
    EXPECT_EQ(DrillOf(1).step(), 2);

    game->Advance(27 - 3.1);
    EXPECT_EQ(Money(), 8);
    EXPECT_EQ(Experience(), 8);
    EXPECT_EQ(DrillOf(1).step(), 1) << "back at the start after step 10";
    game->Advance(2.5);
    EXPECT_EQ(Money(), 9) << "the first block was back for the second passage";
}

// At every stop of its walk the drill is whole on the screen and drawn over the post and the
// number plate beside it, from 4:3 to 21:9; a hire swells it as it reaches its first block.
TEST_F(WorkerTest, TheDrillIsSeenWholeAtEveryStopAndItsHireShows) {
    for (const auto& [width, height] : {std::pair{600, 800}, std::pair{540, 960}, std::pair{450, 1000},
                                        std::pair{540, 1260}, std::pair{360, 840}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Boot(width, height);
        HireFirstDrill();
        engine::Object& drill = DrillOf(1).object();
        const float scale = drill.transform().localScale().y;
        const engine::Rect view = engine::Camera::main()->ViewRect();
        float largest = scale;
        const auto expectWhole = [&](int stop) {
            for (const char* part : {"Body", "Bit"}) {
                const engine::Rect bounds =
                    drill.Find(part)->GetComponent<engine::SpriteRenderer>()->WorldBounds();
                EXPECT_GE(bounds.x, view.x) << part << " at block " << stop;
                EXPECT_LE(bounds.x + bounds.width, view.x + view.width) << part << " at block " << stop;
            }
        };
        for (int stop = 1; stop <= 8; ++stop) {
            while (DrillOf(1).isMoving() || DrillOf(1).step() != stop) {
                game->Frames(1);
                largest = std::max(largest, drill.transform().localScale().y);
            }
            // The hire's swell plays out while the drill works its first block.
            for (int frame = 0; stop == 1 && frame < 40; ++frame) {
                game->Frames(1);
                largest = std::max(largest, drill.transform().localScale().y);
                expectWhole(stop);
            }
            expectWhole(stop);
            DrillOf(1).GetBlock()->DestroyBlock(true, false);
        }
        EXPECT_GT(largest, scale * 1.2f) << "the hire swells the drill";
        EXPECT_FLOAT_EQ(drill.transform().localScale().y, scale);
        const int body = drill.Find("Body")->GetComponent<engine::SpriteRenderer>()->sortingOrder;
        EXPECT_GT(body, Find("Tunnel 1/Number")->GetComponent<engine::Canvas>()->sortingOrder);
        EXPECT_GT(
            body,
            ColumnsManager::Instance().leftColumn->GetComponent<engine::SpriteRenderer>()->sortingOrder);
    }
}

TEST_F(WorkerTest, ABlockBrokenByThePlayerWhileTheDrillWaitsIsPaidOnceAndTheUnitIsDropped) {
    Boot();
    HireFirstDrill();
    game->Advance(1.5);
    ASSERT_TRUE(DrillOf(1).isWorking());
    TapBlock(BlockOf(1, 1));
    EXPECT_EQ(Money(), 1);
    EXPECT_EQ(DrillOf(1).step(), 2) << "walked on within a frame";
    EXPECT_FALSE(DrillOf(1).isWorking());
    // The unit that was due at 3 s lands nowhere; block 2 breaks 2 s after the drill reaches it.
    game->Advance(1.6);
    EXPECT_EQ(Money(), 1);
    game->Advance(2);
    EXPECT_EQ(Money(), 2);
    EXPECT_EQ(DrillOf(1).step(), 3);
}

TEST_F(WorkerTest, ADrillPassesABlockThatIsAwayWithoutStopping) {
    Boot();
    HireFirstDrill();
    game->Advance(3.05);  // block 1 has just broken; the drill walks to block 2
    BlockOf(1, 2).DestroyBlock(false, false);
    game->Advance(1);
    EXPECT_EQ(DrillOf(1).step(), 3);
    EXPECT_FALSE(DrillOf(1).isWorking());
    game->Advance(3);
    EXPECT_EQ(Money(), 2) << "blocks 1 and 3";
    EXPECT_EQ(BlockOf(1, 2).WasDestroyed(), true) << "it may not come back while the drill covers it";
}

TEST_F(WorkerTest, ATimeScaleChangeMidUnitSpeedsTheRestOfItAndPaysOnce) {
    Boot();
    HireFirstDrill();
    game->Advance(2);  // a second into the unit of block 1
    engine::Time::SetTimeScale(4);
    game->Advance(0.2);
    EXPECT_EQ(Money(), 0);
    game->Advance(0.1);  // the unit's last second of game time took a quarter second
    EXPECT_EQ(Money(), 1);
    EXPECT_EQ(DrillOf(1).step(), 2);
    game->Advance(0.75);  // the step and the unit of block 2, four times as fast
    EXPECT_EQ(Money(), 2);
    engine::Time::SetTimeScale(1);
}

TEST_F(WorkerTest, TheProfitRateShowsTheDrillsEstimatePerRealSecond) {
    Boot();
    TopBar& topBar = TopBar::Instance();
    EXPECT_EQ(topBar.moneyProfitRate->text, "0.00 <sprite name=\"Money\">/s");
    HireFirstDrill();
    EXPECT_EQ(topBar.moneyProfitRate->text, "0.31 <sprite name=\"Money\">/s");
    engine::Time::SetTimeScale(4);
    topBar.UpdateMoneyProfitRate();
    EXPECT_EQ(topBar.moneyProfitRate->text, "1.2 <sprite name=\"Money\">/s");
    engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace game
