#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/prefs/preferences_store.h"
#include "engine/render/surface_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_tree.h"
#include "engine/world/screen.h"
#include "engine/world/world_drawable.h"
#include "game/foundation/random_functions.h"
#include "game/mine/tunnel.h"
#include "game/mine/tunnel_simulation.h"
#include "game/mine/tunnels_manager.h"
#include "game/mine/worker.h"
#include "game/scenes/scenes.h"

namespace {

using namespace engine;

constexpr float FRAME = 1.0f / 60;

// A mine of forty tunnels, every one with a drill, seen from the bottom on a 540x960 screen: the
// eight on screen and the four more of the widened band work block by block, the other
// twenty-eight earn through their simulation. Half a minute of play has passed, so every drill is
// somewhere in its passage and blocks are coming and going.
class FortyTunnels {
public:
    FortyTunnels() {
        Runtime::Reset();
        Screen::SetSize(540, 960);
        Settings::Set("tunnels", "40");
        Settings::Set("workers", "40");
        game::RandomFunctions::Seed(1);
        PreferencesStore::Install(std::make_unique<MemoryPreferences>());
        game::Scenes::Register();
        SceneManager::LoadScene(game::Scenes::GAME);
        SceneManager::ProcessPending();
        for (int i = 0; i < 30 * 60; ++i) Runtime::Tick(FRAME);
    }
    ~FortyTunnels() {
        Runtime::Reset();
        PreferencesStore::Install(nullptr);
    }

    static void Count(benchmark::State& state) {
        int working = 0, simulated = 0;
        for (const Ref<game::Tunnel>& tunnel : game::TunnelsManager::Instance().tunnels) {
            if (!tunnel) continue;
            if (tunnel->worker && tunnel->worker->tunnel()) ++working;
            if (tunnel->simulation() && tunnel->simulation()->work) ++simulated;
        }
        state.counters["drills"] = working;
        state.counters["simulated"] = simulated;
    }
};

void Draw(Renderer& renderer) {
    renderer.Clear(Color::FromRgb(0x241810));
    WorldDrawable::DrawAll(renderer);
    Canvas::DrawScreenCanvases(renderer);
    renderer.Present();
}

// A frame's work without drawing: the updates, the drills' routines and walks, the blocks'
// returns and texts, the simulations' ticks, and the interface's layout walk of hit testing.
void BM_MineFrameWithoutDrawing(benchmark::State& state) {
    FortyTunnels mine;
    std::vector<UiNode> nodes;
    for (auto _ : state) {
        Runtime::Tick(FRAME);
        for (const Canvas* canvas : Canvas::InDrawOrder()) {
            nodes.clear();
            UiTree::Collect(*canvas, nodes);
            benchmark::DoNotOptimize(nodes.data());
        }
    }
    FortyTunnels::Count(state);
}
BENCHMARK(BM_MineFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

void BM_MineFrameDrawnInSoftware(benchmark::State& state) {
    FortyTunnels mine;
    SurfaceRenderer renderer(540, 960);
    Draw(renderer);  // the art's first load is not a frame's work
    for (auto _ : state) {
        Runtime::Tick(FRAME);
        Draw(renderer);
    }
    FortyTunnels::Count(state);
}
BENCHMARK(BM_MineFrameDrawnInSoftware)->Unit(benchmark::kMicrosecond);

// An hour of game time at 60 frames a second, as `stratum --headless --fast --run-for 3600` plays
// it: nothing is drawn.
void BM_MineHourWithoutDrawing(benchmark::State& state) {
    FortyTunnels mine;
    for (auto _ : state) {
        for (int frame = 0; frame < 3600 * 60; ++frame) Runtime::Tick(FRAME);
    }
    FortyTunnels::Count(state);
}
BENCHMARK(BM_MineHourWithoutDrawing)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
