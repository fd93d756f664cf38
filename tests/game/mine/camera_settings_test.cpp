#include "game/mine/camera_settings.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "game/boosts/block.h"
#include "game/mine/columns_manager.h"
#include "game/ui/panel_manager.h"
#include "mine_fixture.h"
#include "support/event_recorder.h"

namespace game {
namespace {

using CameraSettingsTest = testing::MineTest;

// Fetches the instance on each use, so a test that boots twice holds no reference from the earlier
// mine.
CameraSettings& Camera() {
    return CameraSettings::Instance();
}

TEST_F(CameraSettingsTest, TheWidestScreenShowsFiveTunnelsAndTheTallestEleven) {
    Boot(600, 800);
    EXPECT_EQ(Camera().tunnelsVisibleOnScreen(), 5);
    EXPECT_NEAR(Camera().gameCamera->orthographicSize, 3.75f, 1e-3f);
    // 2.45 + 3.75 = 6.2, the same top edge that the tall screen below must keep.
    EXPECT_NEAR(Camera().gameCamera->transform().localPosition().y, 2.45f, 1e-3f);
    Boot(450, 1000);
    EXPECT_EQ(Camera().tunnelsVisibleOnScreen(), 11);
    // Just past the tallest fitted shape: the scene's camera, grown downwards to keep its width.
    const engine::Rect view = Camera().gameCamera->ViewRect();
    // The scene's camera is 12.4 high. Its width at the tallest fitted shape is kept, and the
    // extra height goes below the fixed top edge.
    EXPECT_NEAR(view.width, 12.4f / MineLayout::maxScreenAspect, 1e-4f);
    EXPECT_NEAR(view.y + view.height, 6.2f, 1e-4f);
}

TEST_F(CameraSettingsTest, AShortStackKeepsTheViewAtTheTopWithBothButtonsOff) {
    Boot();
    EXPECT_EQ(Camera().tunnelOnTop, 1);
    EXPECT_FALSE(Camera().moveUp->interactable());
    EXPECT_FALSE(Camera().moveDown->interactable());
}

TEST_F(CameraSettingsTest, TheButtonsMoveTheViewOneTunnelAndAnnounceIt) {
    Boot();
    for (int i = 0; i < 10; ++i) Mine().UnlockLastTunnel();
    // The last new ore's panel would take the tap.
    PanelManager::Instance().TryToClosePanel(Panel::Block);
    ASSERT_TRUE(Camera().moveDown->interactable()) << "twelve records, eight on screen";
    auto* moves = testing::EventRecorder::Listen(CameraSettings::moved);
    const float start = Camera().gameCamera->transform().localPosition().y;
    Tap(Camera().moveDown->object());
    EXPECT_EQ(moves->heard, 1);
    EXPECT_EQ(Camera().tunnelOnTop, 2);
    EXPECT_NEAR(Camera().gameCamera->transform().localPosition().y, start - 0.7742f, 1e-4f);
    EXPECT_TRUE(Camera().moveUp->interactable());
    Camera().MoveToBottom();
    EXPECT_EQ(Camera().tunnelOnTop, 5);
    EXPECT_FALSE(Camera().moveDown->interactable());
    EXPECT_NEAR(Camera().GetMovedDistance(), -4 * 0.7742f, 1e-4f);
    EXPECT_TRUE(Camera().IsTunnelVisibleOnScreen(12, false));
    Tap(Camera().moveUp->object());
    EXPECT_EQ(Camera().tunnelOnTop, 4);
    EXPECT_EQ(moves->heard, 5);
}

TEST_F(CameraSettingsTest, TapsBreakNoBlockUntilATenthOfASecondAfterTheLastMove) {
    Boot();
    for (int i = 0; i < 10; ++i) Mine().UnlockLastTunnel();
    Camera().Move(false);
    EXPECT_TRUE(Block::disableDestroyingBlocks);
    // These frames put the second move 0.05 s after the first, so a timer left running from the
    // first would end too early and fail the next check.
    game->Frames(3);
    Camera().Move(false);
    game->Advance(0.09);
    EXPECT_TRUE(Block::disableDestroyingBlocks) << "0.14 s after the first move, 0.09 s after the second";
    game->Advance(0.03);
    EXPECT_FALSE(Block::disableDestroyingBlocks);
}

TEST_F(CameraSettingsTest, ColumnSegmentsFollowTheStack) {
    Boot();
    auto* columns = engine::Runtime::FindObjectsOfType<ColumnsManager>().front();
    EXPECT_EQ(columns->object().ChildCount(), 6u) << "three segments of two posts";
    // Stops at eleven records, the last count that three segments serve; the twelfth brings a
    // fourth pair of posts.
    for (int i = 0; i < 9; ++i) Mine().UnlockLastTunnel();
    EXPECT_EQ(columns->object().ChildCount(), 6u) << "eleven records";
    Mine().UnlockLastTunnel();
    EXPECT_EQ(columns->object().ChildCount(), 8u) << "twelve records";
    // Each segment sits a column's length below the one before.
    const float first = columns->leftColumn->transform().localPosition().y;
    // The last post belongs to the fourth segment, three lengths below the first. A length of
    // 3.871 equals five tunnel steps of 0.7742.
    EXPECT_NEAR(columns->object().children().back()->transform().localPosition().y, first - 3 * 3.871f,
                1e-4f);
}

TEST_F(CameraSettingsTest, TheColumnSegmentsInViewAreShownWhereverTheViewGoesAndTheFarOnesHidden) {
    Boot(540, 960, {}, {{"tunnels", "60"}});
    game->Frames(70);
    const auto* columns = engine::Runtime::FindObjectsOfType<ColumnsManager>().front();
    auto expectShownInView = [&columns](const char* where) {
        const engine::Rect view = Camera().gameCamera->ViewRect();
        for (const engine::Object* segment : columns->object().children()) {
            const engine::Rect bounds = segment->GetComponent<engine::SpriteRenderer>()->WorldBounds();
            const bool inView = bounds.y < view.y + view.height && bounds.y + bounds.height > view.y;
            const bool far =
                bounds.y > view.y + 2 * view.height || bounds.y + bounds.height < view.y - view.height;
            if (inView || far) {
                EXPECT_EQ(segment->activeInHierarchy(), inView)
                    << where << ", tunnel on top " << Camera().tunnelOnTop << ", segment at " << bounds.y;
            }
        }
    };
    expectShownInView("at the bottom");
    while (Camera().moveUp->interactable()) {
        Camera().Move(true);
        expectShownInView("going up");
    }
    while (Camera().moveDown->interactable()) {
        Camera().Move(false);
        expectShownInView("going down");
    }
}

TEST_F(CameraSettingsTest, TheMoveButtonsGrowOnlyOnScreensTallerThanSixteenByNine) {
    struct Case {
        int width, height;
        float scale, rise;
    };
    // 20:9 is past the tallest fitted shape, so the growth stops at its most.
    for (const Case& c : {Case{540, 960, 1.0f, 0}, Case{540, 1080, 1.0f + 0.12f * 0.5217f, 14 * 0.5217f},
                          Case{450, 1000, 1.12f, 14}}) {
        Boot(c.width, c.height);
        game->Frames(1);
        const engine::Object& up = Camera().moveUp->object();
        EXPECT_NEAR(up.transform().localScale().x, c.scale, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(engine::RectOf(up).anchoredPosition().y, 210 + c.rise, 1e-2f)
            << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace game
