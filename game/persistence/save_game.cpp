#include "game/persistence/save_game.h"

#include "game/foundation/event_manager.h"
#include "game/foundation/event_name.h"

namespace game {

int SaveGame::GetOfflineTime() {
    return 0;
}

void SaveGame::Start() {
    Load();
}

void SaveGame::Load() {
    EventManager::TriggerEvent(EventName::SAVE_GAME_LOADING_COMPLETED);
}

}  // namespace game
