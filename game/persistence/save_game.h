#pragma once

#include "game/foundation/singleton.h"

namespace game {

// The game's store of saved values. When the scene starts it loads what was stored and raises
// "saveGameLoadingCompleted", which starts the whole game (Player.Load).
class SaveGame : public Singleton<SaveGame> {
public:
    // Whole seconds since the last commit of a stored game; 0 when there is none.
    static int GetOfflineTime();

    void Start() override;

private:
    void Load();
};

}  // namespace game
