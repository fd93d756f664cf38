/*
 * Keeps the start-up scene up for `_splashTime` seconds in a routine begun by Start, then starts
 * loading the game scene.
 */
#include "game/ui/splash.h"

#include "engine/core/scene_manager.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/scenes/scenes.h"

namespace game {

void Splash::Start() {
    StartRoutine(LoadGameScene());
}

engine::Routine Splash::LoadGameScene() {
    co_await WaitForSecondsPool::Get(_splashTime, false);
    engine::SceneManager::LoadSceneAsync(Scenes::GAME);
}

}  // namespace game
