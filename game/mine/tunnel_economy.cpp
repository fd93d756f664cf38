/*
 * Turns a tunnel's or block's number, counted from 1, into prices, level gate, waiting time and
 * reward. The formulas keep no state, so equal numbers give equal results.
 */
#include "game/mine/tunnel_economy.h"

namespace game {

BigInteger TunnelEconomy::GetMoneyPriceForStartingUnlocking(int32_t tunnelNumber) {
    if (tunnelNumber <= 1) return 0;
    BigInteger price = BASE_GOLD_UNLOCK_COST;
    for (int32_t t = 3; t <= tunnelNumber; ++t) price = BigInteger::Multiply(price, GOLD_COST_MULTIPLIER);
    return price;
}

// Multiplies each price from the one before, giving the same values as the single-price method
// without starting over for each tunnel.
std::vector<BigInteger> TunnelEconomy::GetMoneyPricesForStartingUnlocking(int32_t count) {
    std::vector<BigInteger> prices;
    prices.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int32_t t = 1; t <= count; ++t) {
        if (t == 1) {
            prices.emplace_back(0);
        } else if (t == 2) {
            prices.emplace_back(BASE_GOLD_UNLOCK_COST);
        } else {
            prices.push_back(BigInteger::Multiply(prices.back(), GOLD_COST_MULTIPLIER));
        }
    }
    return prices;
}

BigInteger TunnelEconomy::GetCrystalPriceForStartingUnlocking(int32_t tunnelNumber) {
    // 4 for tunnel 2 plus 2 per tunnel either way: twice the number.
    return BigInteger(static_cast<int64_t>(CRYSTALS_COST_MODIFIER) * tunnelNumber);
}

// Gates rise by 1, then 2, then 3 levels: tunnel 10 needs 10, 15 needs 20, 20 needs 30 and 21
// needs 33.
int32_t TunnelEconomy::GetLevelRequired(int32_t tunnelNumber) {
    if (tunnelNumber <= 10) return tunnelNumber;
    if (tunnelNumber <= 20) return 10 + 2 * (tunnelNumber - 10);
    return 30 + 3 * (tunnelNumber - 20);
}

// Tunnel 4 takes 20 seconds, tunnel 5 already 60.
int32_t TunnelEconomy::GetUnlockingTimeInSeconds(int32_t tunnelNumber) {
    return tunnelNumber < 5 ? 5 * tunnelNumber : 15 * tunnelNumber - 15;
}

// Doubles from block 2 on: 1, 5, 10, up to 320 for block 8.
BigInteger TunnelEconomy::GetBlockReward(int32_t blockNumber) {
    if (blockNumber <= 1) return 1;
    BigInteger reward = 5;
    for (int32_t n = 3; n <= blockNumber; ++n) reward = reward * 2;
    return reward;
}

}  // namespace game
