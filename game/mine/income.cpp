#include "game/mine/income.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/boosts/double_income.h"
#include "game/boosts/experience_rules.h"
#include "game/boosts/power_ups.h"
#include "game/mine/tunnel_economy.h"
#include "game/mine/tunnels_manager.h"

namespace game {

namespace {

constexpr int32_t BLOCKS_PER_PASSAGE = 8;

// Passages a drill completes in `seconds`: in 32-bit float throughout, as the drills' own times are.
float Passages(int32_t seconds, const TunnelWithWorker& entry, const std::optional<IncomeBoosts>& boosts) {
    const float span = static_cast<float>(std::max(0, seconds));
    int32_t units = entry.averageUnitsOfWorkRequiredToDestroyBlock;
    if (boosts) {
        units = static_cast<int32_t>(
            std::ceil(static_cast<float>(units) / static_cast<float>(boosts->helperStronger)));
    }
    const float cycle = entry.worker.timeToMoveThroughTunnel +
                        entry.worker.timeToFinishUnitOfWork * static_cast<float>(units * BLOCKS_PER_PASSAGE);
    return span / cycle;
}

// What that many passages pay when each pays `perPassage`: the whole ones, then the fraction.
BigInteger Earned(float passages, const BigInteger& perPassage) {
    const float whole = std::floor(passages);
    const double part = static_cast<double>(passages - whole);
    return BigInteger(static_cast<int64_t>(whole)) * perPassage + BigInteger::Multiply(perPassage, part);
}

}  // namespace

// The halving is in whole numbers: a largest requirement of 7 gives 3, and 1 gives 0, which the
// floor raises to 1.
TunnelWithWorker::TunnelWithWorker(float timeToFinishUnitOfWork, float timeToMoveThroughTunnel,
                                   int32_t tunnelNumber, const BigInteger& reward)
    : worker{timeToFinishUnitOfWork, timeToMoveThroughTunnel},
      // Half the largest requirement, as a block's average draw: 0 for the first tunnels, hence
      // the floor of one unit.
      averageUnitsOfWorkRequiredToDestroyBlock(
          std::max(1, TunnelEconomy::GetMaxUnitsOfWorkRequired(tunnelNumber) / 2)),
      maxRewardForDestroyingNotSuperBlock(reward) {}

GainedIncome Income::Calculate(int32_t seconds, std::span<const TunnelWithWorker> entries,
                               const std::optional<IncomeBoosts>& boosts) {
    GainedIncome income;
    int32_t position = 0;
    for (const TunnelWithWorker& entry : entries) {
        ++position;
        const float passages = Passages(seconds, entry, boosts);
        income.money =
            income.money + Earned(passages, entry.maxRewardForDestroyingNotSuperBlock * BLOCKS_PER_PASSAGE);
        income.experience =
            income.experience + Earned(passages, ExperienceRules::GetPoints(position) * BLOCKS_PER_PASSAGE);
    }
    if (boosts) {
        income.money = BoostMoney(income.money, *boosts);
        income.experience = income.experience * BigInteger(boosts->expEvent);
    }
    return income;
}

BigInteger Income::CalculateMoneyOfOne(int32_t seconds, const TunnelWithWorker& entry,
                                       const std::optional<IncomeBoosts>& boosts) {
    return Earned(Passages(seconds, entry, boosts),
                  entry.maxRewardForDestroyingNotSuperBlock * BLOCKS_PER_PASSAGE);
}

BigInteger Income::BoostMoney(const BigInteger& money, const IncomeBoosts& boosts) {
    return money * BigInteger(boosts.moreMoney) * BigInteger(boosts.doubleIncome);
}

GainedIncome Income::Calculate(int32_t seconds, bool useDoubleIncome, bool allTunnels,
                               const std::optional<TunnelWithWorker>& singleTunnel) {
    std::optional<IncomeBoosts> boosts;
    if (useDoubleIncome) boosts = CurrentBoosts();
    if (allTunnels) {
        // The span passed on only views this list, so the list has to stay alive in a local until
        // the call returns.
        const std::vector<TunnelWithWorker> entries = TunnelsManager::Instance().GetTunnelsWithWorkers();
        return Calculate(seconds, entries, boosts);
    }
    if (!singleTunnel) return {};
    // A list of one puts the tunnel at position 1, so its experience is counted with GetPoints(1)
    // whatever its number.
    return Calculate(seconds, std::span(&*singleTunnel, 1), boosts);
}

IncomeBoosts Income::CurrentBoosts() {
    const PowerUps& powerUps = PowerUps::Instance();
    IncomeBoosts boosts;
    boosts.helperStronger = powerUps.GetMultiplier(PowerUpType::HelperStronger);
    boosts.moreMoney = powerUps.GetMultiplier(PowerUpType::MoreMoney);
    boosts.expEvent = powerUps.GetMultiplier(PowerUpType::ExpEvent);
    boosts.doubleIncome = DoubleIncome::Instance().GetMultiplier();
    return boosts;
}

}  // namespace game
