#pragma once

#include "game/foundation/singleton.h"

namespace game {

// The wallet and the owner of every feature's data. Its Load, heard on
// "saveGameLoadingCompleted", reads the stored state and starts every manager in a fixed order.
class Player : public Singleton<Player> {
public:
    static bool WasGameLaunchedForFirstTime();

    void OnEnable() override;
    void OnDisable() override;
    void Load();
};

}  // namespace game
