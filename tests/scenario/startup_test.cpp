#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_name.h"
#include "game/boosts/block_sprites.h"
#include "game/boosts/crystals.h"
#include "game/boosts/double_income.h"
#include "game/boosts/experience.h"
#include "game/boosts/offline_income.h"
#include "game/boosts/power_ups.h"
#include "game/boosts/skills.h"
#include "game/boosts/upgrades.h"
#include "game/foundation/event_manager.h"
#include "game/foundation/object_pool.h"
#include "game/mine/camera_settings.h"
#include "game/mine/columns_manager.h"
#include "game/mine/transform_world_position_to_rect_transform_position.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/persistence/save_game.h"
#include "game/scenes/mine_test_switches.h"
#include "game/scenes/scenes.h"
#include "game/services/ads.h"
#include "game/ui/block_panel.h"
#include "game/ui/crystals_panel.h"
#include "game/ui/offline_income_panel.h"
#include "game/ui/panel_animation.h"
#include "game/ui/panel_manager.h"
#include "game/ui/power_up_panel.h"
#include "game/ui/skills_panel.h"
#include "game/ui/testing.h"
#include "game/ui/top_bar.h"
#include "game/ui/tutorial.h"
#include "game/ui/ui_animations_container.h"
#include "game/ui/upgrades_panel.h"
#include "game/ui/worker_panel.h"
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

template <class... Manager>
struct ManagerList {};
// Every manager of the game.
using Managers =
    ManagerList<Ads, BlockPanel, BlockSprites, CameraSettings, ColumnsManager, Crystals, CrystalsPanel,
                DoubleIncome, EventManager, Experience, MineTestSwitches, ObjectPool, OfflineIncome,
                OfflineIncomePanel, PanelAnimation, PanelManager, Player, PowerUpPanel, PowerUps, SaveGame,
                Skills, SkillsPanel, Testing, TopBar, TransformWorldPositionToRectTransformPosition,
                TunnelsManager, Tutorial, UIAnimationsContainer, Upgrades, UpgradesPanel, WorkerPanel>;

// A manager the scene does not place throws MissingSingletonError here.
template <class Manager>
void ExpectPlacedInTheGameScene() {
    EXPECT_EQ(Manager::Instance().object().sceneIndex(), Scenes::GAME)
        << engine::UnqualifiedTypeName(typeid(Manager));
}

template <class... Manager>
void ExpectPlacedInTheGameScene(ManagerList<Manager...>) {
    (ExpectPlacedInTheGameScene<Manager>(), ...);
}

TEST(StartupTest, TheGameScenePlacesEveryManagerAndOneItLacksIsAProgrammingError) {
    testing::GameHarness game;
    game.Boot();
    ExpectPlacedInTheGameScene(Managers{});

    engine::Object::Destroy(&Experience::Instance().object());
    try {
        Experience::Instance();
        FAIL() << "a manager the scene lacks is never made on first use";
    } catch (const MissingSingletonError& error) {
        EXPECT_STREQ(error.what(), "[Singleton] There is no Experience in the loaded scenes.");
    }
}

}  // namespace
}  // namespace game
