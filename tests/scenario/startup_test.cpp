#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "game/scenes/scenes.h"
#include "support/game_harness.h"

namespace game {
namespace {

std::vector<std::string> StartUpTrace(const engine::LogCapture& log) {
    std::vector<std::string> trace;
    const std::string prefix = "Start-up: ";
    for (const auto& entry : log.Entries()) {
        if (entry.level == engine::LogLevel::Debug && entry.message.starts_with(prefix)) {
            trace.push_back(entry.message.substr(prefix.size()));
        }
    }
    return trace;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetMinimumLevel(engine::LogLevel::Debug); }
    void TearDown() override { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }
};

TEST_F(StartupTest, FirstLaunchStartsEveryManagerInOrderWithoutOfflineIncome) {
    testing::GameHarness game;
    game.Boot();
    EXPECT_EQ(StartUpTrace(game.log()),
              (std::vector<std::string>{"Experience", "Upgrades", "DoubleIncome", "TunnelsManager", "Skills",
                                        "Crystals", "PowerUps", "Tutorial", "TopBar",
                                        "TransformWorldPositionToRectTransformPosition"}));
    EXPECT_EQ(game.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(StartupTest, SplashLoadsTheGameAfterThreeSecondsOfGameTime) {
    testing::GameHarness game;
    engine::SceneManager::LoadScene(Scenes::SPLASH);
    engine::SceneManager::ProcessPending();
    game.Advance(2.9);
    EXPECT_EQ(engine::SceneManager::activeSceneIndex(), Scenes::SPLASH);
    game.Advance(0.2);
    EXPECT_EQ(engine::SceneManager::activeSceneIndex(), Scenes::GAME);
    game.Frames(1);
    EXPECT_EQ(StartUpTrace(game.log()).size(), 10u);
}

}  // namespace
}  // namespace game
