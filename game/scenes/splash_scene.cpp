#include "engine/core/object.h"
#include "game/scenes/scenes.h"
#include "game/ui/splash.h"

namespace game {

void Scenes::BuildSplash() {
    engine::Object::Create("Splash")->AddComponent<Splash>();
}

}  // namespace game
