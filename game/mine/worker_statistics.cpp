#include "game/mine/worker_statistics.h"

#include "game/foundation/economy.h"

namespace game {

float WorkerStatistics::GetUpgradeMultiplier(int32_t level) {
    return 1.0f - upgradeMultiplier * static_cast<float>(level);
}

float WorkerStatistics::GetTimeOfCompletingOneUnitOfWork(int32_t tunnelNumber) {
    return 2.0f + 0.5f * static_cast<float>((tunnelNumber - 1) / 3);
}

BigInteger WorkerStatistics::GetWorkerPrice(int32_t tunnelNumber) {
    const Economy::Drills& rules = Economy::Current().drills;
    BigInteger price = rules.firstPrice;
    for (int32_t t = 2; t <= tunnelNumber; ++t)
        price = BigInteger::Multiply(price, Economy::StepFor(rules.priceGrowth, t));
    return price;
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
