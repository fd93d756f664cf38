#pragma once

#include <cstdint>
#include <vector>

#include "game/foundation/big_integer.h"

namespace game {

// Unlocking prices, level gates, unlocking times, block requirements and block rewards of the
// mine's tunnels, with the coefficients of the economy in force (Economy). TunnelsManager derives
// from this, so its callers write TunnelsManager::GetBlockReward; nothing here needs a scene.
class TunnelEconomy {
public:
    // 0 for tunnel 1, 100 for tunnel 2, then half as much again at every tunnel, truncated at each
    // step (337 for tunnel 5, 505 for tunnel 6).
    static BigInteger GetMoneyPriceForStartingUnlocking(int32_t tunnelNumber);
    // The same prices for tunnels 1 to `count` in one walk: each price builds on the one before.
    static std::vector<BigInteger> GetMoneyPricesForStartingUnlocking(int32_t count);
    static BigInteger GetMoneyPriceForUnlockingSecondTunnel() { return GetMoneyPriceForStartingUnlocking(2); }
    // Two crystals per tunnel number.
    static BigInteger GetCrystalPriceForStartingUnlocking(int32_t tunnelNumber);
    // Each tunnel's money price over the one before.
    static double GetMoneyPriceGrowth();
    static int32_t GetLevelRequired(int32_t tunnelNumber);
    static int32_t GetUnlockingTimeInSeconds(int32_t tunnelNumber);
    // The most units of work a block of the tunnel can need: one more every three tunnels.
    static int32_t GetMaxUnitsOfWorkRequired(int32_t tunnelNumber) { return (tunnelNumber - 1) / 3 + 1; }
    // The reward of a block that needed `blockNumber` units of work: 1, 5, then doubling.
    static BigInteger GetBlockReward(int32_t blockNumber);
};

}  // namespace game
