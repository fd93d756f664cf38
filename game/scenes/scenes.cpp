#include "game/scenes/scenes.h"

#include "engine/core/scene_manager.h"

namespace game {

void Scenes::Register() {
    engine::SceneManager::Register(SPLASH, &Scenes::BuildSplash);
    engine::SceneManager::Register(GAME, &Scenes::BuildGame);
}

}  // namespace game
