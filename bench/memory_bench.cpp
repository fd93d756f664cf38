// Memory of drawn play: the resident size of a process that plays and draws the game for an hour at
// 540x960, its peak and how it moves after the first minute. Each case runs in a child process of
// its own, forked before anything is loaded, so one case's pictures and freed pages never count
// towards another's. Frames are drawn as fast as they can be, each one 1/60 s of the game's time.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

#include "bench/bench_frame.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preferences_store.h"
#include "engine/render/surface_renderer.h"
#include "game/foundation/random_functions.h"

namespace {

using namespace engine;
using bench::FRAME;

// A field of /proc/self/status in MiB ("VmRSS", "VmHWM", "RssAnon").
double StatusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
}

// What a child reports: the peak, the size after one minute, the largest after it, and the size
// at the end of every ten minutes (the shape of the hour); and of the resident size, the part that
// is the process's own memory rather than pages of its program and libraries, after one minute
// and at the end.
constexpr size_t PEAK = 0, AT_ONE_MINUTE = 1, MOST_AFTER = 2, OWN_AT_ONE_MINUTE = 3, OWN_AT_END = 4,
                 TEN_MINUTES = 5;
using Figures = std::array<double, TEN_MINUTES + 6>;

Figures PlayAndMeasure(bool lateGame, int minutes) {
    // The heap as the game's process sets it up.
    Platform::SetUpHeap();
    Log::SetMinimumLevel(LogLevel::Warning);
    game::RandomFunctions::Seed(1);
    if (lateGame) {
        // Four hundred tunnels with upgraded drills, deep into the levels.
        bench::LoadGameScene(bench::StoredMine(
            400, [](int i) { return R"({"powerLevel":12,"speedLevel":)" + std::to_string(i % 20) + "}"; },
            "2000"));
    } else {
        bench::LoadGameScene({}, {{"tunnels", "40"}, {"workers", "40"}});
    }
    SurfaceRenderer renderer(540, 960);
    Figures figures{};
    for (int second = 1; second <= minutes * 60; ++second) {
        for (int frame = 0; frame < 60; ++frame) {
            Runtime::Tick(FRAME);
            bench::DrawFrame(renderer);
        }
        const double rss = StatusMiB("VmRSS");
        if (second == 60) {
            figures[AT_ONE_MINUTE] = rss;
            figures[OWN_AT_ONE_MINUTE] = StatusMiB("RssAnon");
        }
        if (second > 60) figures[MOST_AFTER] = std::max(figures[MOST_AFTER], rss);
        if (second % 600 == 0 && second / 600 <= 6) figures[TEN_MINUTES + second / 600 - 1] = rss;
    }
    figures[OWN_AT_END] = StatusMiB("RssAnon");
    figures[PEAK] = StatusMiB("VmHWM");
    return figures;
}

void BM_MemoryOfAnHourDrawn(benchmark::State& state) {
    const bool lateGame = state.range(0) != 0;
    const int minutes = static_cast<int>(state.range(1));
    Figures figures{};
    for (auto _ : state) {
        int channel[2];
        if (pipe(channel) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            const Figures measured = PlayAndMeasure(lateGame, minutes);
            const bool written = write(channel[1], measured.data(), sizeof measured) == sizeof measured;
            _exit(written ? 0 : 1);
        }
        close(channel[1]);
        const bool read = child > 0 && ::read(channel[0], figures.data(), sizeof figures) == sizeof figures;
        close(channel[0]);
        int status = 0;
        if (child > 0) waitpid(child, &status, 0);
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the measuring process failed");
            return;
        }
    }
    state.counters["peak_MiB"] = figures[PEAK];
    state.counters["at_1min_MiB"] = figures[AT_ONE_MINUTE];
    state.counters["growth_after_1min_MiB"] = figures[MOST_AFTER] - figures[AT_ONE_MINUTE];
    state.counters["own_at_1min_MiB"] = figures[OWN_AT_ONE_MINUTE];
    state.counters["own_at_end_MiB"] = figures[OWN_AT_END];
    for (size_t i = 0; i < 6 && static_cast<int>(i + 1) * 10 <= minutes; ++i)
        state.counters["at_" + std::to_string((i + 1) * 10) + "min_MiB"] = figures[TEN_MINUTES + i];
}
// A fresh game's forty tunnels, every one with a drill; a late game of four hundred at level 2000.
BENCHMARK(BM_MemoryOfAnHourDrawn)
    ->ArgNames({"late", "minutes"})
    ->Args({0, 60})
    ->Args({1, 60})
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kSecond);

}  // namespace
