#include "game/scenes/scenes.h"

#include "engine/core/scene_manager.h"
#include "engine/text/rich_text.h"

namespace game {

void Scenes::Register() {
    // The pictures that the amount and price texts put beside their numbers.
    engine::RichText::SetInlineSprite("Money", "icons/coin");
    engine::RichText::SetInlineSprite("Crystals", "icons/crystal");
    engine::RichText::SetInlineSprite("Advertisement", "icons/ad");
    RegisterPanels();
    RegisterSettingsPanel();
    RegisterPowerUpOffer();
    RegisterTutorial();
    engine::SceneManager::Register(SPLASH, &Scenes::BuildSplash);
    engine::SceneManager::Register(GAME, &Scenes::BuildGame);
}

}  // namespace game
