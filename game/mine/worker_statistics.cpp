#include "game/mine/worker_statistics.h"

#include <algorithm>
#include <vector>

#include "game/foundation/economy.h"

namespace game {

float WorkerStatistics::GetUpgradeMultiplier(int32_t level) {
    return 1.0f - upgradeMultiplier * static_cast<float>(level);
}

float WorkerStatistics::GetTimeOfCompletingOneUnitOfWork(int32_t tunnelNumber) {
    // Integer division groups tunnels by three: 1 to 3 take 2 seconds, 4 to 6 take 2.5.
    return 2.0f + 0.5f * static_cast<float>((tunnelNumber - 1) / 3);
}

namespace {

// Each drill's price builds on the one above it, truncated at every step, so tunnel t's takes t - 1
// products: the prices worked out are kept, with the rules they come from.
struct KnownWorkerPrices {
    int64_t firstPrice = 0;
    std::vector<Economy::Step> priceGrowth;
    // The price in tunnel i + 1.
    std::vector<BigInteger> prices;

    bool From(const Economy::Drills& rules) const {
        return !prices.empty() && firstPrice == rules.firstPrice &&
               std::equal(priceGrowth.begin(), priceGrowth.end(), rules.priceGrowth.begin(),
                          rules.priceGrowth.end(), [](const Economy::Step& a, const Economy::Step& b) {
                              return a.untilTunnel == b.untilTunnel && a.value == b.value;
                          });
    }
};

}  // namespace

BigInteger WorkerStatistics::GetWorkerPrice(int32_t tunnelNumber) {
    const Economy::Drills& rules = Economy::Current().drills;
    static KnownWorkerPrices known;
    if (!known.From(rules)) known = {rules.firstPrice, rules.priceGrowth, {BigInteger(rules.firstPrice)}};
    for (auto t = static_cast<int32_t>(known.prices.size()) + 1; t <= tunnelNumber; ++t)
        known.prices.push_back(
            BigInteger::Multiply(known.prices.back(), Economy::StepFor(rules.priceGrowth, t)));
    return known.prices[static_cast<size_t>(std::max(tunnelNumber, 1) - 1)];
}

BigInteger WorkerStatistics::GetUpgradePrice(WorkerUpgradeType upgradeType, int32_t level,
                                             int32_t tunnelNumber) {
    const Economy::Drills& rules = Economy::Current().drills;
    BigInteger base = GetWorkerPrice(tunnelNumber);
    if (upgradeType == WorkerUpgradeType::Power) base = BigInteger::Multiply(base, rules.powerPriceFactor);
    return base * BigInteger::Pow(BigInteger(rules.levelPriceGrowth), level);
}

BigInteger WorkerStatistics::GetMinUpgradePrice() {
    const BigInteger power = GetUpgradePrice(WorkerUpgradeType::Power, 0, 1);
    const BigInteger speed = GetUpgradePrice(WorkerUpgradeType::Speed, 0, 1);
    return power < speed ? power : speed;
}

}  // namespace game
