#include "support/game_harness.h"

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "game/scenes/scenes.h"

namespace game::testing {

GameHarness::GameHarness() {
    engine::Runtime::Reset();
    engine::Runtime::SetRethrowExceptions(true);
    engine::Clock::UseVirtual(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} +
                              std::chrono::hours{9});
    Scenes::Register();
}

GameHarness::~GameHarness() {
    engine::Runtime::Reset();
    engine::Runtime::SetRethrowExceptions(false);
    engine::Clock::UseSystem();
}

void GameHarness::Boot() {
    engine::SceneManager::LoadScene(Scenes::GAME);
    engine::SceneManager::ProcessPending();
    Frames(1);
}

void GameHarness::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Clock::Advance(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(kFrame)));
        engine::Runtime::Tick(kFrame);
    }
}

void GameHarness::Advance(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    Frames(frames);
}

}  // namespace game::testing
