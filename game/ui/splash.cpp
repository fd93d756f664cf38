#include "game/ui/splash.h"

#include "engine/core/scene_manager.h"
#include "game/foundation/scene_index.h"
#include "game/foundation/wait_for_seconds_pool.h"

namespace game {

void Splash::Start() {
    StartRoutine(LoadGameScene());
}

engine::Routine Splash::LoadGameScene() {
    co_await WaitForSecondsPool::Get(_splashTime, false);
    engine::SceneManager::LoadSceneAsync(SceneIndex::GAME);
}

}  // namespace game
