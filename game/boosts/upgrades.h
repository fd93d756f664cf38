#pragma once

#include "game/foundation/singleton.h"

namespace game {

// The six global upgrades.
class Upgrades : public Singleton<Upgrades> {
public:
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
};

}  // namespace game
