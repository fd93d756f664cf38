// Opening the upgrades panel in a booted game scene, without drawing: the backdrop, the frame and
// the content built from their resources, the six rows copied from their template and priced,
// and the slide started. Closing it and the frame that frees its objects are not timed.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/app/engine.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/prefs/preferences_store.h"
#include "engine/world/screen.h"
#include "game/scenes/scenes.h"
#include "game/ui/panel_manager.h"
#include "game/ui/upgrades_panel.h"

namespace {

constexpr float FRAME_SECONDS = 1.0f / 60.0f;

class GameScene {
public:
    GameScene() {
        engine::Engine::Reset();
        // The start-up's information lines would only bury the figures.
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        engine::Screen::SetSize(540, 960);
        engine::Clock::UseVirtual(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23});
        engine::PreferencesStore::Install(std::make_unique<engine::MemoryPreferences>());
        game::Scenes::Register();
        engine::SceneManager::LoadScene(game::Scenes::GAME);
        engine::SceneManager::ProcessPending();
        for (int frame = 0; frame < 3; ++frame) engine::Runtime::Tick(FRAME_SECONDS);
    }
    ~GameScene() { engine::Engine::Reset(); }

    static void Close() {
        game::PanelManager::Instance().TryToClosePanel(game::Panel::Upgrades);
        engine::Runtime::Tick(FRAME_SECONDS);
    }
};

void BM_UpgradesPanelOpen(benchmark::State& state) {
    GameScene scene;
    game::UpgradesPanel& panel = game::UpgradesPanel::Instance();
    for (auto _ : state) {
        panel.ShowOrClosePanel();
        state.PauseTiming();
        GameScene::Close();
        state.ResumeTiming();
    }
    state.SetLabel("six rows");
}
BENCHMARK(BM_UpgradesPanelOpen)->Unit(benchmark::kMicrosecond);

// The opening and the frame that follows it, in which the rows are laid out; less an idle frame
// of the same scene (below), that is the panel's whole first frame.
void BM_UpgradesPanelOpenAndFirstFrame(benchmark::State& state) {
    GameScene scene;
    game::UpgradesPanel& panel = game::UpgradesPanel::Instance();
    for (auto _ : state) {
        panel.ShowOrClosePanel();
        engine::Runtime::Tick(FRAME_SECONDS);
        state.PauseTiming();
        GameScene::Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpgradesPanelOpenAndFirstFrame)->Unit(benchmark::kMicrosecond);

void BM_GameSceneIdleFrame(benchmark::State& state) {
    GameScene scene;
    for (auto _ : state) engine::Runtime::Tick(FRAME_SECONDS);
}
BENCHMARK(BM_GameSceneIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
