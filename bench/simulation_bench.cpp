#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/log.h"
#include "game/simulation/player_profile.h"
#include "game/simulation/simulation.h"

namespace {

// A whole run of a shipped profile from its first launch, as `stratum simulate` plays it. The
// counter is how many times faster than real time the run went: the eager player's day has to
// beat 1,000 (under 90 s), the idle player's week 100,000 (under 6 s).
void SimulateProfile(benchmark::State& state, const std::string& profile, int64_t hours) {
    engine::Log::SetTerminalLevel(engine::LogLevel::Warning);
    game::Simulation::Options options;
    options.profile = game::PlayerProfile::Load(profile);
    options.seconds = hours * 3600;
    int64_t frames = 0;
    double wall = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        const game::Simulation::Result result = game::Simulation::Run(options);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        frames = result.frames;
        benchmark::DoNotOptimize(result.last.minute);
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["x_real_time"] =
        static_cast<double>(options.seconds) * static_cast<double>(state.iterations()) / wall;
}

void BM_SimulateEagerDay(benchmark::State& state) {
    SimulateProfile(state, "eager", 24);
}
BENCHMARK(BM_SimulateEagerDay)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SimulateIdleWeek(benchmark::State& state) {
    SimulateProfile(state, "idle", 7 * 24);
}
BENCHMARK(BM_SimulateIdleWeek)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
