#pragma once

#include <functional>

#include "game/foundation/big_integer.h"

namespace game {

// One row of the worker panel, speed or power, as the tunnel computes it from its drill's level.
// Built again after every purchase, so a row always describes the next level on sale.
struct WorkerUpgradeData {
    bool isUpgradeAtMaxLevel = false;
    // Money for the next level.
    BigInteger upgradePrice;
    // Seconds: the passage time for speed, the tunnel's work time at the current level for power.
    float currentValue = 0;
    // Seconds the next level saves.
    float upgradeGain = 0;
    // What the row's buy button does.
    std::function<void()> buyUpgradeAction;
};

}  // namespace game
