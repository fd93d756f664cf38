/*
 * Covers effects that lie over or around the play: the opening fade, the streak under a finger,
 * the layout of the bottom buttons on tall screens and the splash's start-up work. Tests that are
 * about loading a scene drive SceneManager themselves, while the others use the harness's Boot.
 * Input is placed first and takes effect in the frames run after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/frame_pacing.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "game/persistence/save_game.h"
#include "game/scenes/scenes.h"
#include "game/ui/fader.h"
#include "game/ui/panel_manager.h"
#include "game/ui/trail.h"
#include "game/ui/update_grid_layout_group.h"
#include "game/ui/upgrades_panel.h"
#include "support/analytics_recorder.h"
#include "support/game_harness.h"
#include "support/ui_taps.h"

namespace game {
namespace {

using testing::GameHarness;

// Finds the one component of type T in the scene. None, or more than one, throws, so a test never
// goes on with an arbitrary pick.
template <class T>
T& Only() {
    const auto found = engine::Runtime::FindObjectsOfType<T>();
    if (found.size() != 1) throw std::logic_error("expected one component of a kind");
    return *found.front();
}

TEST(FaderTest, TheGameFadesInAndTakesTapsOnlyOnceItHas) {
    GameHarness game;
    // Loaded as the splash loads it, without the harness taking the fade as done.
    engine::SceneManager::LoadScene(Scenes::GAME);
    engine::SceneManager::ProcessPending();
    game.Frames(1);
    engine::CanvasGroup& cover = *Only<Fader>().canvasGroup;
    const engine::Object& upgrades = *UpgradesPanel::Instance().bottomButton;

    // This tap lands while the cover still blocks raycasts, so it must be swallowed and not open
    // the panel later either.
    testing::Tap(testing::ScreenCentreOf(upgrades), [&] { game.Frames(1); });
    game.Advance(0.1);
    EXPECT_GT(cover.alpha, 0.2f);
    EXPECT_LT(cover.alpha, 0.8f);
    EXPECT_FALSE(PanelManager::Instance().IsPanelVisible(Panel::Upgrades));

    // By now more than 0.35 s have passed, and the same tap gets through.
    game.Advance(0.25);
    EXPECT_EQ(cover.alpha, 0);
    EXPECT_FALSE(cover.blocksRaycasts);
    testing::Tap(testing::ScreenCentreOf(upgrades), [&] { game.Frames(1); });
    EXPECT_TRUE(PanelManager::Instance().IsPanelVisible(Panel::Upgrades));
}

class TrailTest : public ::testing::Test {
protected:
    void SetUp() override { game.Boot(); }
    engine::Object& Streak() { return *Only<Trail>().trail; }
    // Converts with the camera the game uses, so the expected position follows the camera's setup
    // instead of fixed numbers.
    engine::Vector3 Under(engine::Vector2 screen) {
        return engine::Camera::main()->ScreenToWorldPoint(screen);
    }

    GameHarness game;
};

TEST_F(TrailTest, FollowsAHeldOrMovingFingerAndHidesWithoutOne) {
    using engine::Input;
    game.Frames(1);
    EXPECT_FALSE(Streak().activeSelf());

    Input::PressPointer(Input::MOUSE, {100, 200});
    game.Frames(1);
    ASSERT_TRUE(Streak().activeSelf());
    EXPECT_EQ(Streak().transform().position(), Under({100, 200}));
    Input::MovePointer(Input::MOUSE, {300, 210});
    game.Frames(1);
    EXPECT_EQ(Streak().transform().position(), Under({300, 210}));
    EXPECT_EQ(Streak().transform().position().z, 0);

    Input::ReleasePointer(Input::MOUSE, {300, 210});
    game.Frames(1);
    EXPECT_FALSE(Streak().activeSelf());
    // A second frame shows that the streak stays hidden and does not flicker back.
    game.Frames(1);
    EXPECT_FALSE(Streak().activeSelf());

    // The next sweep brings it back where that finger is, not where the last one left it.
    Input::PressPointer(1, {400, 500});
    // Press and move fall into the same frame, so the streak must show up at the end of the move,
    // not where the finger went down.
    Input::MovePointer(1, {420, 520});
    game.Frames(1);
    ASSERT_TRUE(Streak().activeSelf());
    EXPECT_EQ(Streak().transform().position(), Under({420, 520}));
}

TEST(UpdateGridLayoutGroupTest, TallScreensShrinkAndLowerTheBottomButtonsAndOthersKeepThem) {
    const struct {
        int width, height;
        float t;  // how far beyond 16:9, up to the tallest laid-out screen
    } cases[] = {
        {540, 960, 0},            // 16:9 itself
        {600, 800, 0},            // 4:3
        {1080, 2340, 0.913043f},  // 19.5:9
        {450, 1000, 1},           // 20:9, just past the tallest
        {420, 980, 1},            // 21:9
    };
    // For 1080 x 2340 the share t is 0.913, which gives a spacing of about 137, a drop of about
    // 28.2 and a scale of about 0.817. At t = 1 they are 132, 30.9 and 0.8, and taller screens go
    // no further.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        GameHarness game;
        // The size is set before the boot, so that the layout finds it when the scene starts.
        engine::Screen::SetSize(c.width, c.height);
        const float t = c.t;
        game.Boot();
        engine::Object& grid = Only<UpdateGridLayoutGroup>().object();
        const auto* layout = grid.GetComponent<engine::GridLayoutGroup>();
        EXPECT_NEAR(layout->spacing.x, 190 - 58 * t, 1e-3);
        EXPECT_NEAR(engine::RectOf(grid).anchoredPosition().y, -30.9f * t, 1e-3);
        EXPECT_NEAR(engine::RectOf(grid).anchoredPosition().x, 0, 1e-3);
        for (engine::Object* button : grid.children())
            EXPECT_NEAR(button->transform().localScale().x, 1 - 0.2f * t, 1e-5);
    }
}

TEST(FPSInitTest, TheSplashSetsTheFrameRateAndStartsAnalyticsOnceForTheWholeRun) {
    testing::AnalyticsRecorder analytics;
    GameHarness game;
    // Set to another rate first, so that the 1/60 below can only come from the splash.
    engine::FramePacing::SetTargetFrameRate(30);
    engine::SceneManager::LoadScene(Scenes::SPLASH);
    engine::SceneManager::ProcessPending();
    game.Frames(1);
    EXPECT_EQ(analytics.initializations(), 1);
    EXPECT_DOUBLE_EQ(engine::FramePacing::FrameSeconds(0), 1.0 / 60);

    // Deleting the game goes back through the splash, which starts nothing again.
    game.Advance(3.5);
    ASSERT_EQ(engine::SceneManager::activeSceneIndex(), Scenes::GAME);
    SaveGame::ClearSavedGame();
    game.Frames(2);
    ASSERT_EQ(engine::SceneManager::activeSceneIndex(), Scenes::SPLASH);
    EXPECT_EQ(analytics.initializations(), 1);
}

}  // namespace
}  // namespace game
