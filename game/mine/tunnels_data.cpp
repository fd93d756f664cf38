// The tunnel records are stored by persistence/; what they work out from the mine's formulas is
// kept here, beside those formulas.
#include "game/persistence/tunnels_data.h"

#include <limits>

#include "game/mine/income.h"
#include "game/mine/tunnel_economy.h"
#include "game/mine/tunnel_timings.h"
#include "game/mine/worker_statistics.h"

namespace game {

namespace {
// The window of starts the game's clock can give, with room for a clock set a century off.
const DateTime EARLIEST_START = *DateTime::ParseIso("2000-01-01T00:00:00Z");
const DateTime LATEST_START = *DateTime::ParseIso("2200-01-01T00:00:00Z");

bool IsLevel(int32_t level) {
    return level >= 0 && level <= WorkerStatistics::MAX_UPGRADE_LEVEL;
}
}  // namespace

std::string TunnelData::FindDamage(const TunnelData& tunnel) {
    const DateTime start = tunnel.unlockingStartedAt;
    // MIN_VALUE stands for "never began", so it is a fault only while unlocking is in progress.
    // Any other start must lie in the window, its first moment included and its last excluded,
    // whatever the state.
    if (start == DateTime::MIN_VALUE) {
        if (tunnel.state == TunnelState::UnlockingInProgress) return "is unlocking but never began to";
    } else if (start < EARLIEST_START || start >= LATEST_START) {
        return "began unlocking at a time no clock gave";
    }
    // Levels past the last upgrade would make the drill's times negative.
    if (tunnel.worker && !(IsLevel(tunnel.worker->powerLevel) && IsLevel(tunnel.worker->speedLevel)))
        return "has a worker upgraded past the last level";
    return {};
}

TunnelWithWorker TunnelData::GetTunnelWithWorker(bool workTimeAffectedBySpeed) const {
    // Without a worker the levels fall back to 0, so the estimate would describe a drill nobody
    // hired.
    const WorkerData levels = worker.value_or(WorkerData{});
    // The estimate takes every block at the tunnel's largest requirement: tunnel 4 needs up to 2
    // units, so its reward is 5.
    return TunnelWithWorker(TunnelTimings::GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier(
                                number, levels.powerLevel, levels.speedLevel, workTimeAffectedBySpeed),
                            TunnelTimings::GetTunnelPassageTime(levels.speedLevel), number,
                            TunnelEconomy::GetBlockReward(TunnelEconomy::GetMaxUnitsOfWorkRequired(number)));
}

void TunnelData::SetIncomePerSecond(const GainedIncome& incomeOverMeasuringTime) {
    const BigInteger& money = incomeOverMeasuringTime.money;
    // Each branch clears the field it does not use, because the payments add both and a stale
    // value would be paid as well. LongValue is read only when the amount fits.
    if (money > BigInteger(std::numeric_limits<int64_t>::max())) {
        wholeIncomeOfMoneyPerSecond = money / BigInteger(Income::MEASURING_SECONDS);
        incomeOfMoneyPerSecond = Decimal();
    } else {
        wholeIncomeOfMoneyPerSecond = BigInteger();
        incomeOfMoneyPerSecond = Decimal(money.LongValue()) / Income::MEASURING_SECONDS;
    }
    incomeOfExperiencePerSecond =
        Decimal(incomeOverMeasuringTime.experience.LongValue()) / Income::MEASURING_SECONDS;
}

std::string TunnelsData::FindDamage(const TunnelsData& mine) {
    // A list of exactly 2000 tunnels still passes.
    if (mine.tunnels.size() > static_cast<size_t>(MAX_TUNNELS))
        return "holds " + std::to_string(mine.tunnels.size()) + " tunnels, more than any game reaches";
    return {};
}

}  // namespace game
