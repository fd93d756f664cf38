// The start's frames, drawn in software at 540x960 on a fresh store in memory: the splash's first
// frame, and the game scene's first once the splash's seconds are over, from the end of the
// splash's last frame (the game scene built, its start-up chain run, its first frame drawn). What
// a process does before its first frame (loading libraries, opening the window and the sound) is
// not here: time the whole program for that.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/bench_frame.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/prefs/preferences_store.h"
#include "engine/render/surface_renderer.h"
#include "engine/world/screen.h"
#include "game/scenes/scenes.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// A clean engine on a fresh store with the splash scene due, and a renderer of its own, so no
// picture is prepared before the first frame.
std::unique_ptr<SurfaceRenderer> FreshStart() {
    Log::SetMinimumLevel(LogLevel::Warning);
    Engine::Reset();
    Screen::SetSize(540, 960);
    PreferencesStore::Install(std::make_unique<MemoryPreferences>());
    game::Scenes::Register();
    SceneManager::LoadScene(game::Scenes::SPLASH);
    return std::make_unique<SurfaceRenderer>(540, 960);
}

void Frame(Renderer& renderer) {
    Runtime::Tick(bench::FRAME);
    bench::DrawFrame(renderer);
}

void BM_SplashFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto renderer = FreshStart();
        state.ResumeTiming();
        SceneManager::ProcessPending();
        Frame(*renderer);
    }
    Engine::Reset();
}
BENCHMARK(BM_SplashFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GameFirstFrameAfterTheSplash(benchmark::State& state) {
    for (auto _ : state) {
        auto renderer = FreshStart();
        SceneManager::ProcessPending();
        while (SceneManager::activeSceneIndex() != game::Scenes::GAME) {
            Frame(*renderer);
            const auto end = Clock::now();
            SceneManager::ProcessPending();
            if (SceneManager::activeSceneIndex() != game::Scenes::GAME) continue;
            Frame(*renderer);
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - end).count());
        }
    }
    Engine::Reset();
}
BENCHMARK(BM_GameFirstFrameAfterTheSplash)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
