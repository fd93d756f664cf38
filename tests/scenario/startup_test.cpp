/*
 * Checks what starts, and in which order, when the game launches for the first time, launches
 * again after a quit, or comes up through the splash scene. The first two tests boot the harness
 * directly and compare the whole start-up trace, so an added, missing or moved manager fails them.
 * The third loads the splash and lets game time bring up the game scene.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "game/scenes/scenes.h"
#include "support/game_harness.h"

namespace game {
namespace {

using Trace = std::vector<std::string>;

TEST(StartupTest, FirstLaunchStartsEveryManagerInOrderWithoutOfflineIncome) {
    testing::GameHarness game;
    game.Boot();
    EXPECT_EQ(game.StartUpTrace(),
              (Trace{"Experience", "Upgrades", "DoubleIncome", "TunnelsManager", "Skills", "Crystals",
                     "PowerUps", "Tutorial", "TopBar", "TransformWorldPositionToRectTransformPosition"}));
    EXPECT_EQ(game.log().Count(engine::LogLevel::Error), 0u);
}

TEST(StartupTest, SecondLaunchAfterACommitOffersOfflineIncomeBetweenCrystalsAndPowerUps) {
    testing::GameHarness game;
    game.Boot();
    engine::Runtime::DispatchApplicationQuit();
    game.Relaunch();
    engine::Clock::Advance(std::chrono::minutes(7));
    game.log().Clear();

    // The log was cleared just before, so the error count below covers the second launch alone.
    game.Boot();
    EXPECT_EQ(game.StartUpTrace(), (Trace{"Experience", "Upgrades", "DoubleIncome", "TunnelsManager",
                                          "Skills", "Crystals", "OfflineIncome", "PowerUps", "Tutorial",
                                          "TopBar", "TransformWorldPositionToRectTransformPosition"}));
    EXPECT_EQ(game.log().Count(engine::LogLevel::Error), 0u);
}

TEST(StartupTest, SplashLoadsTheGameAfterThreeSecondsOfGameTime) {
    testing::GameHarness game;
    engine::SceneManager::LoadScene(Scenes::SPLASH);
    engine::SceneManager::ProcessPending();
    game.Advance(2.9);
    EXPECT_EQ(engine::SceneManager::activeSceneIndex(), Scenes::SPLASH);
    // 2.9 + 0.2 = 3.1 seconds, just past the three-second mark.
    game.Advance(0.2);
    EXPECT_EQ(engine::SceneManager::activeSceneIndex(), Scenes::GAME);
    game.Frames(1);
    // Ten entries, as in a first launch: no OfflineIncome among them.
    EXPECT_EQ(game.StartUpTrace().size(), 10u);
}

}  // namespace
}  // namespace game
