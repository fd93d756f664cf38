#pragma once

#include "game/boosts/upgrades_data.h"
#include "game/foundation/singleton.h"

namespace game {

// The six global upgrades.
class Upgrades : public Singleton<Upgrades> {
public:
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();

    // The upgrades' levels arrive with their own work; until then every upgrade is at its start
    // value.
    double GetCurrentValue(UpgradeType /*type*/) const { return 1.0; }
};

}  // namespace game
