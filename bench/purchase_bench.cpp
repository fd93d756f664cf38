// What a purchase costs in a deep mine: hiring a drill, upgrading one and opening the next tunnel,
// at 20, 200 and 2,000 tunnels. Only the purchase's own work is timed; the store's periodic commit
// is not part of it.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_frame.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/memory_preferences.h"
#include "game/mine/tunnel.h"
#include "game/mine/tunnels_manager.h"
#include "game/mine/worker.h"

namespace {

using namespace engine;
using bench::FRAME;

// Tunnels without a drill at the bottom of the stack, for the hires.
constexpr int UNHIRED = 15;
// Hires, upgrades and openings timed in each run: fewer than the tunnels and levels there are.
constexpr int PURCHASES = 15;

// `records` tunnels, the last one locked and the UNHIRED above it without a drill, the rest with
// drills upgraded halfway, the level high enough for any gate.
MemoryPreferences::Table StoredMine(int records) {
    const int open = records - 1;
    return bench::StoredMine(
        open, [open](int i) { return i >= open - UNHIRED ? "null" : R"({"powerLevel":7,"speedLevel":7})"; },
        "5000");
}

class DeepMine {
public:
    explicit DeepMine(int records) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        bench::LoadGameScene(StoredMine(records));
        for (int i = 0; i < 2; ++i) Runtime::Tick(FRAME);
    }
    ~DeepMine() { Engine::Reset(); }

    // The first change of a drill after the start works every tunnel's rates out once, as the
    // start does not: that is the start's cost, not a purchase's.
    static void FirstChangeAfterTheStart() {
        game::TunnelsManager::Instance().AddUpgradeLevelToWorker(game::WorkerUpgradeType::Speed, 1);
        game::Worker::OnWorkerDataWasChanged();
    }

    static game::Tunnel& At(int number) {
        return *game::TunnelsManager::Instance().tunnels[static_cast<size_t>(number - 1)];
    }
};

void BM_HireDrill(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    DeepMine mine(records);
    DeepMine::FirstChangeAfterTheStart();
    int next = records - UNHIRED;
    for (auto _ : state) DeepMine::At(next++).EmployWorker(game::BigInteger(0));
}
BENCHMARK(BM_HireDrill)->Arg(20)->Arg(200)->Arg(2000)->Iterations(PURCHASES)->Unit(benchmark::kMicrosecond);

// The work of a bought upgrade level: the level, the drill's and the mine's income.
void BM_UpgradeDrill(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    DeepMine mine(records);
    DeepMine::FirstChangeAfterTheStart();
    game::TunnelsManager& manager = game::TunnelsManager::Instance();
    int next = 1;
    for (auto _ : state) {
        manager.AddUpgradeLevelToWorker(game::WorkerUpgradeType::Power, next);
        game::Worker::OnWorkerDataWasChanged();
        next = next % (records - UNHIRED - 1) + 1;
    }
}
BENCHMARK(BM_UpgradeDrill)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(PURCHASES)
    ->Unit(benchmark::kMicrosecond);

// The work of an opened tunnel: its record, the next one below and the new tunnel object.
void BM_OpenTunnel(benchmark::State& state) {
    DeepMine mine(static_cast<int>(state.range(0)));
    DeepMine::FirstChangeAfterTheStart();
    game::TunnelsManager& manager = game::TunnelsManager::Instance();
    for (auto _ : state) manager.UnlockLastTunnel();
}
BENCHMARK(BM_OpenTunnel)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000 - PURCHASES)
    ->Iterations(PURCHASES)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
