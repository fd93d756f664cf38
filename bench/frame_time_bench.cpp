// Frame times of drawn play on the store on disk, where every timed commit of the saved game falls
// into some frame: how many frames took how long, and the longest, from the second second on. The frames are
// drawn in software at 540x960 on a mine of forty tunnels with drills; the store is the SQLite one in a
// temporary folder, so each commit pays for the real fsync.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_frame.h"
#include "bench/temporary_folder.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings.h"
#include "engine/prefs/preferences_store.h"
#include "engine/prefs/sqlite_preferences.h"
#include "engine/render/surface_renderer.h"
#include "engine/world/screen.h"
#include "game/foundation/random_functions.h"
#include "game/scenes/scenes.h"

namespace {

using namespace engine;
using bench::FRAME;

// The upper ends of the histogram's buckets, in milliseconds; the last bucket is open.
const std::vector<double> BUCKET_ENDS = {1, 2, 4, 8, 16.7};

void BM_DrawnPlayWithTimedCommits(benchmark::State& state) {
    const int minutes = static_cast<int>(state.range(0));
    Log::SetMinimumLevel(LogLevel::Warning);
    bench::TemporaryFolder folder;
    game::RandomFunctions::Seed(1);
    Engine::Reset();
    Screen::SetSize(540, 960);
    Settings::Set("tunnels", "40");
    Settings::Set("workers", "40");
    PreferencesStore::Install(std::make_unique<SqlitePreferences>(folder.path()));
    game::Scenes::Register();
    SceneManager::LoadScene(game::Scenes::GAME);
    SceneManager::ProcessPending();
    SurfaceRenderer renderer(540, 960);
    // The scene's first second, with its start-up and first loads of the art, is not play.
    for (int frame = 0; frame < 60; ++frame) {
        Runtime::Tick(FRAME);
        bench::DrawFrame(renderer);
    }

    std::vector<int64_t> counts(BUCKET_ENDS.size() + 1, 0);
    double longest = 0;
    int longestAt = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < minutes * 60 * 60; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            Runtime::Tick(FRAME);
            bench::DrawFrame(renderer);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (ms > longest) {
                longest = ms;
                longestAt = frame;
            }
            const auto bucket = std::lower_bound(BUCKET_ENDS.begin(), BUCKET_ENDS.end(), ms);
            ++counts[static_cast<size_t>(bucket - BUCKET_ENDS.begin())];
        }
    }
    for (size_t i = 0; i < counts.size(); ++i) {
        const std::string name =
            i < BUCKET_ENDS.size() ? "<=" + std::to_string(BUCKET_ENDS[i]).substr(0, 4) + "ms" : ">16.7ms";
        state.counters[name] = static_cast<double>(counts[i]);
    }
    state.counters["longest_ms"] = longest;
    state.counters["longest_at_s"] = longestAt * FRAME;
    Engine::Reset();
    PreferencesStore::Install(nullptr);
}
BENCHMARK(BM_DrawnPlayWithTimedCommits)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);
// An hour of it, with its 720 timed commits: played once, whatever repetitions the run asks for.
BENCHMARK(BM_DrawnPlayWithTimedCommits)->Arg(60)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

}  // namespace
