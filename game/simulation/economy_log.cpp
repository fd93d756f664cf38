#include "game/simulation/economy_log.h"

#include <cmath>
#include <utility>

#include "game/boosts/double_income.h"
#include "game/boosts/offline_income.h"
#include "game/boosts/power_up.h"
#include "game/boosts/power_ups.h"
#include "game/boosts/skills.h"
#include "game/boosts/upgrades.h"
#include "game/foundation/time_span.h"
#include "game/mine/income.h"
#include "game/persistence/player.h"
#include "game/ui/panel_manager.h"

namespace game {

namespace {

// An amount over the measuring time, per second, with the four decimals that division leaves.
std::string PerSecond(const BigInteger& overMeasuringTime) {
    const BigInteger measuring(Income::MEASURING_SECONDS);
    const BigInteger whole = overMeasuringTime / measuring;
    const std::string part = (overMeasuringTime - whole * measuring).ToString();
    return whole.ToString() + "." + std::string(4 - part.size(), '0') + part;
}

void Append(std::string& list, const std::string& item) {
    if (!list.empty()) list += "; ";
    list += item;
}

// Whole seconds from `from` to `end`, rounded up; 0 once it has passed.
int64_t SecondsUntil(DateTime end, DateTime from) {
    if (!(end > from)) return 0;
    return ((end - from).Ticks() + TimeSpan::TICKS_PER_SECOND - 1) / TimeSpan::TICKS_PER_SECOND;
}

std::string Times(int32_t count) {
    return count > 1 ? " x" + std::to_string(count) : "";
}

}  // namespace

EconomyState EconomyState::Capture() {
    EconomyState state;
    state.money = Player::money();
    state.crystals = Player::crystals();
    state.experience = Player::experience();
    state.level = Player::level();
    for (const TunnelData& tunnel : Player::tunnelsData().tunnels)
        state.tunnels.push_back({tunnel.state, tunnel.worker});
    for (const UpgradeData& upgrade : Upgrades::Instance().data().upgrades) {
        const auto index = static_cast<size_t>(upgrade.type);
        if (index < state.upgrades.size()) state.upgrades[index] = upgrade.level;
    }
    state.incomeOverMeasuringTime = Income::Calculate(Income::MEASURING_SECONDS, true, true).money;
    state.unboostedIncomeOverMeasuringTime = Income::Calculate(Income::MEASURING_SECONDS, false, true).money;
    state.moneySpent = Player::moneySpent();
    state.crystalsSpent = Player::crystalsSpent();
    state.doubleIncomeEnd = Player::doubleIncomeData().endTime;
    state.freeCrystalsFrom = Player::crystalsData().freeCrystalsWaitEndTime;
    for (const engine::Ref<PowerUp>& powerUp : PowerUps::Instance().powerUps) {
        if (powerUp && powerUp->type != PowerUpType::SuperBlocks && powerUp->IsOn())
            state.powerUp = std::string(PowerUpTypeName(powerUp->type));
    }
    for (const SkillData& skill : Skills::Instance().data().skills) {
        const auto index = static_cast<size_t>(skill.type);
        if (index >= state.skillLevels.size()) continue;
        state.skillLevels[index] = skill.level;
        state.skillsWaitEnd[index] = skill.endDateOfWaiting;
    }
    return state;
}

void EconomyLog::Observe(EconomyState state) {
    // The first state seen, at the first launch, is what the first minute's changes are told from.
    if (!_previous) _previous = state;
    _current = std::move(state);
}

void EconomyLog::Launched() {
    if (_current) {
        _moneySpentBefore = _moneySpentBefore + (_current->moneySpent - _moneySpentCounted);
        _crystalsSpentBefore = _crystalsSpentBefore + (_current->crystalsSpent - _crystalsSpentCounted);
        _current->moneySpent = BigInteger();
        _current->crystalsSpent = BigInteger();
    }
    _moneySpentCounted = BigInteger();
    _crystalsSpentCounted = BigInteger();
}

void EconomyLog::AddOfflineIncome(const BigInteger& money, int64_t awaySeconds) {
    _offlineMoney = _offlineMoney + money;
    _awaySeconds += awaySeconds;
}

void EconomyLog::AddAds(int64_t ads) {
    _ads += ads;
}

void EconomyLog::EndMinute(int64_t minute) {
    MinuteRecord row;
    row.minute = minute;
    row.playing = std::exchange(_playing, false);
    row.offlineMoney = std::exchange(_offlineMoney, BigInteger());
    row.awaySeconds = std::exchange(_awaySeconds, 0);
    row.ads = std::exchange(_ads, 0);
    if (_current) {
        const EconomyState& now = *_current;
        const EconomyState* before = _previous ? &*_previous : nullptr;
        row.money = now.money;
        row.crystals = now.crystals;
        row.experience = now.experience;
        row.level = now.level;
        for (size_t i = 0; i < now.tunnels.size(); ++i) {
            const EconomyState::Tunnel& tunnel = now.tunnels[i];
            const int32_t number = static_cast<int32_t>(i) + 1;
            if (tunnel.state == TunnelState::Unlocked) ++row.tunnels;
            if (tunnel.state == TunnelState::UnlockingInProgress) row.unlocking = number;
            if (tunnel.state == TunnelState::Unlocked && tunnel.worker) {
                ++row.drills;
                if (!row.drillLevels.empty()) row.drillLevels += ' ';
                row.drillLevels += std::to_string(number) + ":" + std::to_string(tunnel.worker->speedLevel) +
                                   "/" + std::to_string(tunnel.worker->powerLevel);
            }
            // The next tunnel's record is made when the one above is bought: until then it was locked.
            const EconomyState::Tunnel locked;
            const EconomyState::Tunnel* was = !before                      ? nullptr
                                              : i < before->tunnels.size() ? &before->tunnels[i]
                                                                           : &locked;
            if (!was) continue;
            if (was->state == TunnelState::LockedOrTooLowLevel &&
                tunnel.state != TunnelState::LockedOrTooLowLevel)
                Append(row.bought, "tunnel " + std::to_string(number));
            if (!tunnel.worker) continue;
            if (!was->worker) Append(row.bought, "drill " + std::to_string(number));
            const WorkerData old = was->worker.value_or(WorkerData{});
            if (tunnel.worker->speedLevel > old.speedLevel)
                Append(row.bought,
                       "speed " + std::to_string(number) + Times(tunnel.worker->speedLevel - old.speedLevel));
            if (tunnel.worker->powerLevel > old.powerLevel)
                Append(row.bought,
                       "power " + std::to_string(number) + Times(tunnel.worker->powerLevel - old.powerLevel));
        }
        for (size_t type = 0; type < now.upgrades.size(); ++type) {
            row.upgrades += (type ? "/" : "") + std::to_string(now.upgrades[type]);
            if (before && now.upgrades[type] > before->upgrades[type])
                Append(row.bought, PanelManager::CamelCaseToNormalText(UPGRADE_TYPE_NAMES[type]) +
                                       Times(now.upgrades[type] - before->upgrades[type]));
        }
        const DateTime end(_start.Ticks() + (minute + 1) * TimeSpan::TICKS_PER_MINUTE);
        if (now.doubleIncomeEnd > end)
            row.doubleIncomeSeconds = (now.doubleIncomeEnd - end).Ticks() / TimeSpan::TICKS_PER_SECOND;
        row.playIncomePerSecond = PerSecond(now.incomeOverMeasuringTime);
        // Away, the drills earn what the offline income will pay: the unboosted estimate, doubled
        // for as long as double income runs on, and divided by the offline income's divider.
        const BigInteger offline =
            now.unboostedIncomeOverMeasuringTime *
            BigInteger(row.doubleIncomeSeconds > 0 ? DoubleIncome::multiplierAfterWatchingAd : 1) /
            BigInteger(OfflineIncome::incomeDivder);
        row.incomePerSecond = row.playing ? row.playIncomePerSecond : PerSecond(offline);
        row.incomePerSecondValue = std::strtod(row.incomePerSecond.c_str(), nullptr);
        row.spentMoney = _moneySpentBefore + (now.moneySpent - _moneySpentCounted);
        row.spentCrystals = _crystalsSpentBefore + (now.crystalsSpent - _crystalsSpentCounted);
        _moneySpentCounted = now.moneySpent;
        _crystalsSpentCounted = now.crystalsSpent;
        _moneySpentBefore = BigInteger();
        _crystalsSpentBefore = BigInteger();
        row.powerUp = now.powerUp;
        for (size_t type = 0; type < now.skillLevels.size(); ++type) {
            row.skillLevels += (type ? "/" : "") + std::to_string(now.skillLevels[type]);
            row.skillCoolDowns +=
                (type ? "/" : "") + std::to_string(SecondsUntil(now.skillsWaitEnd[type], end));
        }
        row.freeCrystalsSeconds = SecondsUntil(now.freeCrystalsFrom, end);
        if (before) {
            for (int32_t level = before->level + 1; level <= now.level; ++level)
                Append(row.took, "level " + std::to_string(level));
            if (now.freeCrystalsFrom > before->freeCrystalsFrom) Append(row.took, "free crystals");
            if (now.doubleIncomeEnd > before->doubleIncomeEnd) Append(row.took, "double income");
            if (!now.powerUp.empty() && now.powerUp != before->powerUp)
                Append(row.took, "power-up " + now.powerUp);
            for (size_t type = 0; type < now.skillLevels.size(); ++type) {
                const std::string name =
                    PanelManager::CamelCaseToNormalText(SkillTypeName(static_cast<SkillType>(type)));
                if (now.skillLevels[type] > before->skillLevels[type])
                    Append(row.bought, name + Times(now.skillLevels[type] - before->skillLevels[type]));
                // A cool-down starts with every use: for super speed, once its run is over.
                if (now.skillsWaitEnd[type] > before->skillsWaitEnd[type]) Append(row.took, name);
            }
        }
        _previous = now;
    }
    if (row.offlineMoney > BigInteger()) Append(row.took, "offline income");
    if (_sink) _sink(row);
    _last = std::move(row);
}

std::string EconomyLog::CsvLine(const MinuteRecord& row) {
    std::string line;
    const auto field = [&line](const std::string& value) {
        if (!line.empty()) line += ',';
        line += value;
    };
    field(std::to_string(row.minute));
    field(row.playing ? "play" : "away");
    field(row.money.ToString());
    field(row.crystals.ToString());
    field(row.experience.ToString());
    field(std::to_string(row.level));
    field(std::to_string(row.tunnels));
    field(std::to_string(row.unlocking));
    field(std::to_string(row.drills));
    field(row.drillLevels);
    field(row.upgrades);
    field(row.incomePerSecond);
    field(row.playIncomePerSecond);
    field(std::to_string(row.doubleIncomeSeconds));
    field(row.powerUp);
    field(row.skillLevels);
    field(row.skillCoolDowns);
    field(std::to_string(row.freeCrystalsSeconds));
    field(row.offlineMoney.ToString());
    field(std::to_string(row.awaySeconds));
    field(std::to_string(row.ads));
    field(row.spentMoney.ToString());
    field(row.spentCrystals.ToString());
    field(row.bought);
    field(row.took);
    return line;
}

}  // namespace game
