#include "game/simulation/economy_log.h"

#include <array>
#include <cmath>
#include <span>
#include <utility>

#include "game/boosts/double_income.h"
#include "game/boosts/offline_income.h"
#include "game/boosts/power_up.h"
#include "game/boosts/power_ups.h"
#include "game/boosts/skills.h"
#include "game/boosts/skills_rules.h"
#include "game/boosts/upgrades.h"
#include "game/boosts/upgrades_rules.h"
#include "game/foundation/time_span.h"
#include "game/mine/income.h"
#include "game/mine/tunnel_economy.h"
#include "game/mine/tunnel_timings.h"
#include "game/mine/worker_statistics.h"
#include "game/persistence/player.h"
#include "game/ui/panel_manager.h"

namespace game {

namespace {

using Kind = PlayerProfile::Purchase;

// An amount over the measuring time, per second, with the four decimals that division leaves.
std::string PerSecond(const BigInteger& overMeasuringTime) {
    const BigInteger measuring(Income::MEASURING_SECONDS);
    const BigInteger whole = overMeasuringTime / measuring;
    // The remainder goes after the point as it stands, which gives true decimals for a measuring
    // time of 10000 seconds. A remainder of 25 is padded to "0025", so 30025 over that time reads
    // 3.0025.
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
    // Adding one tick less than a second before the division rounds up: a single tick left still
    // counts as 1 second.
    return ((end - from).Ticks() + TimeSpan::TICKS_PER_SECOND - 1) / TimeSpan::TICKS_PER_SECOND;
}

// A single step gets no suffix, while 3 gives " x3".
std::string Times(int32_t count) {
    return count > 1 ? " x" + std::to_string(count) : "";
}

// What one tunnel's drill earns over the measuring time at these levels, boosts left out.
BigInteger DrillIncome(int32_t tunnel, const std::optional<WorkerData>& worker) {
    if (!worker) return {};
    const TunnelWithWorker entry(
        TunnelTimings::GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier(tunnel, worker->powerLevel,
                                                                           worker->speedLevel, false),
        TunnelTimings::GetTunnelPassageTime(worker->speedLevel), tunnel,
        TunnelEconomy::GetBlockReward(TunnelEconomy::GetMaxUnitsOfWorkRequired(tunnel)));
    return Income::Calculate(Income::MEASURING_SECONDS, std::span(&entry, 1), std::nullopt).money;
}

// The minute's purchases, with their prices by the rules, from the levels before to those after.
class PurchaseList {
public:
    explicit PurchaseList(std::vector<Purchase>& purchases) : _purchases(purchases) {}

    // The levels from `from` to `to` of a worker row; price(level) is each level's.
    template <class Price>
    void Levels(PlayerProfile::Purchase kind, const std::string& name, int32_t tunnel, CurrencyType currency,
                int32_t from, int32_t to, Price price) {
        if (to <= from) return;
        Purchase purchase{kind, name + Times(to - from), tunnel, currency, {}, {}};
        for (int32_t level = from; level < to; ++level) purchase.price = purchase.price + price(level);
        _purchases.push_back(std::move(purchase));
    }
    void Add(Purchase purchase) { _purchases.push_back(std::move(purchase)); }
    Purchase& last() { return _purchases.back(); }

private:
    std::vector<Purchase>& _purchases;
};

// A tunnel is paid with money or with crystals, which the records do not keep: the one way of
// paying for the minute's tunnels that leaves exactly what the wallets paid tells. Tunnels are
// few in a minute, so every way is tried.
void PayTunnels(MinuteRecord& row) {
    std::vector<Purchase*> tunnels;
    BigInteger money = row.spentMoney, crystals = row.spentCrystals;
    for (Purchase& purchase : row.purchases) {
        if (purchase.kind == Kind::Tunnels) {
            tunnels.push_back(&purchase);
        } else {
            (purchase.currency == CurrencyType::Money ? money : crystals) =
                (purchase.currency == CurrencyType::Money ? money : crystals) - purchase.price;
        }
    }
    if (tunnels.empty() || tunnels.size() > 16) return;
    for (uint32_t inCrystals = 0; inCrystals < (1u << tunnels.size()); ++inCrystals) {
        BigInteger moneyPaid, crystalsPaid;
        for (size_t i = 0; i < tunnels.size(); ++i) {
            if (inCrystals & (1u << i)) {
                crystalsPaid =
                    crystalsPaid + TunnelEconomy::GetCrystalPriceForStartingUnlocking(tunnels[i]->tunnel);
            } else {
                moneyPaid = moneyPaid + TunnelEconomy::GetMoneyPriceForStartingUnlocking(tunnels[i]->tunnel);
            }
        }
        if (moneyPaid != money || crystalsPaid != crystals) continue;
        for (size_t i = 0; i < tunnels.size(); ++i) {
            if (!(inCrystals & (1u << i))) continue;
            tunnels[i]->currency = CurrencyType::Crystals;
            tunnels[i]->price = TunnelEconomy::GetCrystalPriceForStartingUnlocking(tunnels[i]->tunnel);
        }
        return;
    }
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
    // The move comes after the copy into _previous, since it may empty the argument. Of several
    // states seen in a minute, the last one ends up in the row.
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

// Adds up, since several absences may be paid for within one minute; EndMinute moves both sums
// into the row.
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
    row.end = DateTime(_start.Ticks() + (minute + 1) * TimeSpan::TICKS_PER_MINUTE, DateTimeKind::Utc);
    row.playing = std::exchange(_playing, false);
    row.offlineMoney = std::exchange(_offlineMoney, BigInteger());
    row.awaySeconds = std::exchange(_awaySeconds, 0);
    row.ads = std::exchange(_ads, 0);
    if (_current) {
        const EconomyState& now = *_current;
        const EconomyState* before = _previous ? &*_previous : nullptr;
        PurchaseList bought(row.purchases);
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
            const std::string suffix = " " + std::to_string(number);
            // Paid with money unless the crystals tell otherwise (below).
            if (was->state == TunnelState::LockedOrTooLowLevel &&
                tunnel.state != TunnelState::LockedOrTooLowLevel)
                bought.Add({Kind::Tunnels,
                            "tunnel" + suffix,
                            number,
                            CurrencyType::Money,
                            TunnelEconomy::GetMoneyPriceForStartingUnlocking(number),
                            {}});
            if (!tunnel.worker) continue;
            std::optional<WorkerData> levels = was->worker;
            if (!levels) {
                levels = WorkerData{};
                bought.Add({Kind::Drills, "drill" + suffix, number, CurrencyType::Money,
                            WorkerStatistics::GetWorkerPrice(number), DrillIncome(number, levels)});
            }
            const auto upgrade = [&](const char* name, WorkerUpgradeType type, int32_t WorkerData::*field) {
                const int32_t from = *levels.*field;
                const BigInteger income = DrillIncome(number, levels);
                (*levels).*field = (*tunnel.worker).*field;
                bought.Levels(
                    Kind::DrillUpgrades, name + suffix, number, CurrencyType::Money, from, *levels.*field,
                    [&](int32_t level) { return WorkerStatistics::GetUpgradePrice(type, level, number); });
                if (from < *levels.*field) bought.last().incomeAdded = DrillIncome(number, levels) - income;
            };
            upgrade("speed", WorkerUpgradeType::Speed, &WorkerData::speedLevel);
            upgrade("power", WorkerUpgradeType::Power, &WorkerData::powerLevel);
        }
        for (size_t type = 0; type < now.upgrades.size(); ++type) {
            row.upgrades += (type ? "/" : "") + std::to_string(now.upgrades[type]);
            if (!before) continue;
            UpgradeData upgrade(static_cast<UpgradeType>(type));
            bought.Levels(Kind::Upgrades, PanelManager::CamelCaseToNormalText(UPGRADE_TYPE_NAMES[type]), 0,
                          UpgradesRules::GetPriceType(upgrade.type), before->upgrades[type],
                          now.upgrades[type], [&upgrade](int32_t level) {
                              upgrade.level = level;
                              return UpgradesRules::GetPriceForBuyingLevel(upgrade);
                          });
        }
        const DateTime end = row.end;
        if (before) {
            for (size_t type = 0; type < now.skillLevels.size(); ++type) {
                const auto skill = static_cast<SkillType>(type);
                bought.Levels(Kind::Skills, PanelManager::CamelCaseToNormalText(SkillTypeName(skill)), 0,
                              CurrencyType::Crystals, before->skillLevels[type], now.skillLevels[type],
                              [skill](int32_t level) { return SkillsRules::GetPrice(skill, level); });
            }
        }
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
        PayTunnels(row);
        for (const Purchase& purchase : row.purchases) {
            Append(row.bought, purchase.item + " for " + purchase.price.ToString() +
                                   (purchase.currency == CurrencyType::Crystals ? " crystals" : ""));
        }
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
