#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_frame.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/prefs/preferences_store.h"
#include "engine/render/surface_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/world/screen.h"
#include "engine/world/world_drawable.h"
#include "game/mine/tunnel.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_game_data.h"
#include "game/scenes/scenes.h"

namespace {

using namespace engine;

// A mine well into the game, as a store holds it: `open` tunnels with upgraded drills and one
// locked at the bottom.
MemoryPreferences::Table StoredMine(int open) {
    std::string tunnels;
    for (int i = 0; i < open; ++i) {
        tunnels += R"({"state":0,"unlockingStartedAt":"2026-03-01T10:00:00Z","worker":{"powerLevel":7,)"
                   R"("speedLevel":)" +
                   std::to_string(i % 15) + "}},";
    }
    tunnels += R"({"state":2,"unlockingStartedAt":"0001-01-01T00:00:00","worker":null})";
    MemoryPreferences::Table table;
    auto put = [&table](const char* key, const std::string& text) {
        table[game::SaveGameData::EntryName(key)] = game::SaveEntryFormat::Encode(text);
    };
    put("savedAt", "12/23/2026 08:00:00");
    put("level", "200");
    put("tunnels", R"({"tunnels":[)" + tunnels + "]}");
    return table;
}

// The game scene at 540x960 on that store, its start-up done and the view at the bottom of the
// stack, as the game opens.
class Mine {
public:
    explicit Mine(int records) {
        bench::LoadGameScene(StoredMine(records - 1));
        for (int i = 0; i < 2; ++i) Runtime::Tick(bench::FRAME);
    }
    ~Mine() {
        Runtime::Reset();
        PreferencesStore::Install(nullptr);
    }
};

// Building the stack from its records: the tunnels in the camera's widened band with their faces
// and blocks, the rest without content.
void BM_InstantiateTunnels(benchmark::State& state) {
    Mine mine(static_cast<int>(state.range(0)));
    game::TunnelsManager& manager = game::TunnelsManager::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        for (const Ref<game::Tunnel>& tunnel : manager.tunnels) Object::Destroy(&tunnel->object());
        manager.tunnels.clear();
        Runtime::EndFrame();
        state.ResumeTiming();
        manager.InstantiateTunnels();
    }
    state.counters["tunnels"] = static_cast<double>(manager.tunnels.size());
}
BENCHMARK(BM_InstantiateTunnels)->Arg(40)->Unit(benchmark::kMillisecond);

// One frame of the mine with nothing moving: no drill walks yet and no countdown runs.
void BM_IdleMineFrameWithoutDrawing(benchmark::State& state) {
    Mine mine(static_cast<int>(state.range(0)));
    for (auto _ : state) Runtime::Tick(bench::FRAME);
    state.counters["objects"] = static_cast<double>(Runtime::ObjectCount());
}
BENCHMARK(BM_IdleMineFrameWithoutDrawing)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_IdleMineFrameDrawnInSoftware(benchmark::State& state) {
    Mine mine(static_cast<int>(state.range(0)));
    SurfaceRenderer renderer(540, 960);
    bench::DrawFrame(renderer);  // the art's first load is not a frame's work
    for (auto _ : state) {
        Runtime::Tick(bench::FRAME);
        bench::DrawFrame(renderer);
    }
}
BENCHMARK(BM_IdleMineFrameDrawnInSoftware)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
