#pragma once

#include "game/foundation/singleton.h"

namespace game {

// Power-ups offered at random intervals.
class PowerUps : public Singleton<PowerUps> {
public:
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
};

}  // namespace game
