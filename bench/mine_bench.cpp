#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_frame.h"
#include "engine/app/engine.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/render/surface_renderer.h"
#include "engine/ui/ui_node.h"
#include "game/foundation/random_functions.h"
#include "game/mine/camera_settings.h"
#include "game/mine/tunnel.h"
#include "game/mine/tunnel_simulation.h"
#include "game/mine/tunnels_manager.h"
#include "game/mine/worker.h"

namespace {

using namespace engine;
using bench::FRAME;

// The game scene at 540x960 on that store, its start-up done and the view at the bottom of the
// stack, as the game opens.
class StoredTunnels {
public:
    StoredTunnels(int records, bool drills) {
        // Well into the game: upgraded drills or none.
        bench::LoadGameScene(bench::StoredMine(
            records - 1,
            [drills](int i) {
                return drills ? R"({"powerLevel":7,"speedLevel":)" + std::to_string(i % 15) + "}" : "null";
            },
            "200"));
        for (int i = 0; i < 2; ++i) Runtime::Tick(FRAME);
    }
    ~StoredTunnels() { Engine::Reset(); }
};

// A mine of forty tunnels (or as many as asked), every one with a drill, seen from the bottom on
// a 540x960 screen: the eight on screen and the four more of the widened band work block by block,
// the others earn through their simulation. The switches open one tunnel a frame; half a minute of
// play has passed since the last, so every drill is somewhere in its passage and blocks are coming
// and going.
class FortyTunnels {
public:
    explicit FortyTunnels(int tunnels = 40) {
        game::RandomFunctions::Seed(1);
        const std::string count = std::to_string(tunnels);
        bench::LoadGameScene({}, {{"tunnels", count}, {"workers", count}});
        for (int i = 0; i < tunnels + 30 * 60; ++i) Runtime::Tick(FRAME);
    }
    ~FortyTunnels() { Engine::Reset(); }

    // Takes the view to the top of the stack a tunnel a frame and plays a second there: the same
    // tunnels are in view in a mine of any size.
    static void ViewTheTop() {
        game::CameraSettings& camera = game::CameraSettings::Instance();
        while (camera.tunnelOnTop > 1) {
            camera.Move(true);
            Runtime::Tick(FRAME);
        }
        for (int i = 0; i < 60; ++i) Runtime::Tick(FRAME);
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

// Building the stack from its records: the tunnels in the camera's widened band with their faces,
// blocks and drills, the rest without content, their drills earning off screen.
void BM_InstantiateTunnels(benchmark::State& state) {
    StoredTunnels mine(static_cast<int>(state.range(0)), true);
    game::TunnelsManager& manager = game::TunnelsManager::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        for (const Ref<game::Tunnel>& tunnel : manager.tunnels) Object::Destroy(&tunnel->object());
        manager.tunnels.clear();
        // A whole frame, so that what lived on the old tunnels (routines, tweens) is gone too.
        Runtime::Tick(FRAME);
        state.ResumeTiming();
        manager.InstantiateTunnels();
    }
    state.counters["tunnels"] = static_cast<double>(manager.tunnels.size());
}
BENCHMARK(BM_InstantiateTunnels)->Arg(40)->Unit(benchmark::kMillisecond);

// One frame of the mine with nothing moving: no drill is hired and no countdown runs.
void BM_IdleMineFrameWithoutDrawing(benchmark::State& state) {
    StoredTunnels mine(static_cast<int>(state.range(0)), false);
    for (auto _ : state) Runtime::Tick(FRAME);
}
BENCHMARK(BM_IdleMineFrameWithoutDrawing)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_IdleMineFrameDrawnInSoftware(benchmark::State& state) {
    StoredTunnels mine(static_cast<int>(state.range(0)), false);
    SurfaceRenderer renderer(540, 960);
    bench::DrawFrame(renderer);  // the art's first load is not a frame's work
    for (auto _ : state) {
        Runtime::Tick(FRAME);
        bench::DrawFrame(renderer);
    }
}
BENCHMARK(BM_IdleMineFrameDrawnInSoftware)->Arg(40)->Unit(benchmark::kMillisecond);

// A frame's work without drawing: the updates, the drills' routines and walks, the blocks'
// returns and texts, the simulations' ticks, and the interface's layout walk of hit testing.
void BM_MineFrameWithoutDrawing(benchmark::State& state) {
    FortyTunnels mine(static_cast<int>(state.range(0)));
    std::vector<UiNode> nodes;
    for (auto _ : state) bench::TickWithoutDrawing(nodes);
    FortyTunnels::Count(state);
}
// Forty tunnels, and deep mines: a frame should cost what the tunnels in view cost.
BENCHMARK(BM_MineFrameWithoutDrawing)->Arg(40)->Arg(400)->Arg(1999)->Unit(benchmark::kMicrosecond);

void BM_MineFrameDrawnInSoftware(benchmark::State& state) {
    FortyTunnels mine(static_cast<int>(state.range(0)));
    SurfaceRenderer renderer(540, 960);
    bench::DrawFrame(renderer);  // the art's first load is not a frame's work
    for (auto _ : state) {
        Runtime::Tick(FRAME);
        bench::DrawFrame(renderer);
    }
    FortyTunnels::Count(state);
}
BENCHMARK(BM_MineFrameDrawnInSoftware)->Arg(40)->Arg(400)->Arg(1999)->Unit(benchmark::kMicrosecond);

// The frame with the first tunnels in view: what is left between a shallow mine and a deep one
// is what the tunnels out of view cost.
void BM_MineFrameAtTheTopWithoutDrawing(benchmark::State& state) {
    FortyTunnels mine(static_cast<int>(state.range(0)));
    FortyTunnels::ViewTheTop();
    std::vector<UiNode> nodes;
    for (auto _ : state) bench::TickWithoutDrawing(nodes);
    FortyTunnels::Count(state);
}
BENCHMARK(BM_MineFrameAtTheTopWithoutDrawing)->Arg(40)->Arg(1999)->Unit(benchmark::kMicrosecond);

void BM_MineFrameAtTheTopDrawnInSoftware(benchmark::State& state) {
    FortyTunnels mine(static_cast<int>(state.range(0)));
    FortyTunnels::ViewTheTop();
    SurfaceRenderer renderer(540, 960);
    bench::DrawFrame(renderer);
    for (auto _ : state) {
        Runtime::Tick(FRAME);
        bench::DrawFrame(renderer);
    }
    FortyTunnels::Count(state);
}
BENCHMARK(BM_MineFrameAtTheTopDrawnInSoftware)->Arg(40)->Arg(1999)->Unit(benchmark::kMicrosecond);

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
