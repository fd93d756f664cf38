/*
 * Estimates what drills earn by turning a time span into passages through each tunnel and paying
 * eight blocks a passage. The scene-facing Calculate gathers the running boosts and the tunnels,
 * then hands them to the span overload, which does the arithmetic and touches no manager for them.
 * The stronger-helper boost shortens the work inside the loop, while the other boosts multiply the
 * finished sums.
 */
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
    const float span = static_cast<float>(std::max(0, seconds));
    int32_t position = 0;
    for (const TunnelWithWorker& entry : entries) {
        ++position;
        const BigInteger passageReward = entry.maxRewardForDestroyingNotSuperBlock * BLOCKS_PER_PASSAGE;
        const BigInteger passageExperience = ExperienceRules::GetPoints(position) * BLOCKS_PER_PASSAGE;
        int32_t units = entry.averageUnitsOfWorkRequiredToDestroyBlock;
        // Rounded up because a block takes whole units of work: 5 units at a multiplier of 2
        // become 3, and a block never drops below one unit.
        if (boosts) {
            units = static_cast<int32_t>(
                std::ceil(static_cast<float>(units) / static_cast<float>(boosts->helperStronger)));
        }
        // In 32-bit float throughout, as the drills' own times are.
        const float cycle =
            entry.worker.timeToMoveThroughTunnel +
            entry.worker.timeToFinishUnitOfWork * static_cast<float>(units * BLOCKS_PER_PASSAGE);
        // With 4 s to move, 0.5 s a unit and 3 units a block, a passage takes 4 + 0.5 * 24 = 16 s,
        // so 100 s hold 6.25 passages. The 6 whole ones are multiplied as big integers and only
        // the remaining 0.25 goes through a double, which keeps large rewards from losing digits.
        const float cycles = span / cycle;
        const float whole = std::floor(cycles);
        const double part = static_cast<double>(cycles - whole);
        const BigInteger passages(static_cast<int64_t>(whole));
        income.money = income.money + passages * passageReward + BigInteger::Multiply(passageReward, part);
        income.experience =
            income.experience + passages * passageExperience + BigInteger::Multiply(passageExperience, part);
    }
    if (boosts) {
        income.money = income.money * BigInteger(boosts->moreMoney) * BigInteger(boosts->doubleIncome);
        income.experience = income.experience * BigInteger(boosts->expEvent);
    }
    return income;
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
