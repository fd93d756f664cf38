#pragma once

#include <cstdint>

#include "game/boosts/power_ups_data.h"
#include "game/foundation/singleton.h"

namespace game {

// Power-ups offered at random intervals.
class PowerUps : public Singleton<PowerUps> {
public:
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
    // The power-ups arrive with their own work; until then none runs and every multiplier is 1.
    int32_t GetMultiplier(PowerUpType /*type*/) const { return 1; }
};

}  // namespace game
