#pragma once

#include "game/foundation/singleton.h"

namespace game {

// Income for the time the game was closed.
class OfflineIncome : public Singleton<OfflineIncome> {
public:
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
};

}  // namespace game
