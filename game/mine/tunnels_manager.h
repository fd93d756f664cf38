#pragma once

#include "game/foundation/singleton.h"

namespace game {

// The stack of tunnels and their stored records.
class TunnelsManager : public Singleton<TunnelsManager> {
public:
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
};

}  // namespace game
