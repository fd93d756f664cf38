#include "game/mine/tunnel_economy.h"

#include <algorithm>
#include <limits>

#include "game/foundation/economy.h"

namespace game {

namespace {
const Economy::Tunnels& Rules() {
    return Economy::Current().tunnels;
}
}  // namespace

BigInteger TunnelEconomy::GetMoneyPriceForStartingUnlocking(int32_t tunnelNumber) {
    if (tunnelNumber <= 1) return 0;
    BigInteger price = Rules().secondTunnelPrice;
    for (int32_t t = 3; t <= tunnelNumber; ++t) price = BigInteger::Multiply(price, Rules().priceGrowth);
    return price;
}

std::vector<BigInteger> TunnelEconomy::GetMoneyPricesForStartingUnlocking(int32_t count) {
    std::vector<BigInteger> prices;
    prices.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int32_t t = 1; t <= count; ++t) {
        if (t == 1) {
            prices.emplace_back(0);
        } else if (t == 2) {
            prices.emplace_back(Rules().secondTunnelPrice);
        } else {
            prices.push_back(BigInteger::Multiply(prices.back(), Rules().priceGrowth));
        }
    }
    return prices;
}

double TunnelEconomy::GetMoneyPriceGrowth() {
    return Rules().priceGrowth;
}

BigInteger TunnelEconomy::GetCrystalPriceForStartingUnlocking(int32_t tunnelNumber) {
    // 4 for tunnel 2 plus 2 per tunnel either way: twice the number.
    return BigInteger(Rules().crystalsPricePerTunnel * tunnelNumber);
}

int32_t TunnelEconomy::GetLevelRequired(int32_t tunnelNumber) {
    // The levels of each step's tunnels add up: 1 a tunnel up to 10, 2 up to 20, then 3.
    int64_t level = 0;
    int32_t from = 0;
    for (const Economy::Step& step : Rules().levelGate) {
        const int32_t until = step.untilTunnel == 0 ? std::numeric_limits<int32_t>::max() : step.untilTunnel;
        level +=
            static_cast<int64_t>(step.value) * (static_cast<int64_t>(std::min(tunnelNumber, until)) - from);
        if (tunnelNumber <= until) break;
        from = until;
    }
    return static_cast<int32_t>(
        std::clamp<int64_t>(level, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t TunnelEconomy::GetUnlockingTimeInSeconds(int32_t tunnelNumber) {
    const Economy::Tunnels& rules = Rules();
    const int64_t seconds = tunnelNumber < rules.quickUnlockBelowTunnel
                                ? rules.quickUnlockSecondsPerTunnel * tunnelNumber
                                : rules.unlockSecondsPerTunnel * tunnelNumber - rules.unlockSecondsLess;
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, 0, std::numeric_limits<int32_t>::max()));
}

BigInteger TunnelEconomy::GetBlockReward(int32_t blockNumber) {
    if (blockNumber <= 1) return Rules().firstBlockReward;
    // The second reward grown once for every unit past the second, as one power: a reward of 0
    // never grows, whatever the growth.
    const BigInteger second(Rules().secondBlockReward);
    if (second == BigInteger(0)) return second;
    return second * BigInteger::Pow(BigInteger(Rules().blockRewardGrowth), blockNumber - 2);
}

}  // namespace game
