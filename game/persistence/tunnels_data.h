#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/big_integer.h"
#include "game/foundation/date_time.h"
#include "game/foundation/decimal.h"

namespace game {

// The income estimate's value records (game/mine/income.h).
struct GainedIncome;
struct TunnelWithWorker;

enum class TunnelState : int32_t { Unlocked = 0, UnlockingInProgress = 1, LockedOrTooLowLevel = 2 };

// The worker hired for one tunnel.
struct WorkerData {
    int32_t powerLevel = 0;
    int32_t speedLevel = 0;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("powerLevel", self.powerLevel);
        visit("speedLevel", self.speedLevel);
    }
};

// One tunnel of the mine. Only the state, the start of the unlocking and the worker are stored;
// prices, times, the level gate and the number are worked out again at every load, so a change
// of a formula reaches existing saves at once.
struct TunnelData {
    TunnelState state = TunnelState::Unlocked;
    // When unlocking with money began; MIN_VALUE until then.
    DateTime unlockingStartedAt;
    // None until a worker is hired.
    std::optional<WorkerData> worker;

    // Worked out at every load, never stored.
    BigInteger moneyPrice{};
    BigInteger crystalsPrice{};
    float unlockingTimeInSeconds = 0;
    int32_t levelRequired = 0;
    int32_t number = 0;
    // A rewarded ad was watched to skip the wait; forgotten at the next load.
    bool adWasWatched = false;
    // What the tunnel's drill earns a second, from the income estimate; worked out again whenever
    // the drill, an upgrade or a boost changes, never stored. A money rate past the 64-bit range
    // is a whole number of coins and is kept in wholeIncomeOfMoneyPerSecond instead (the decimal
    // is then 0): deep tunnels earn far more a second than a decimal can hold.
    Decimal incomeOfMoneyPerSecond{};
    BigInteger wholeIncomeOfMoneyPerSecond{};
    Decimal incomeOfExperiencePerSecond{};
    // This tunnel's share of the profit rate: its drill's money over the income estimate's
    // measuring time before the money boosts, 0 without a drill or while it is not open. Kept by
    // the manager whenever the record changes, never stored.
    BigInteger incomeEstimate{};

    bool WasWorkerHired() const { return worker.has_value(); }
    bool WasAnyUpgradeBought() const { return worker && worker->powerLevel + worker->speedLevel > 0; }
    // The tunnel as the income estimate sees it; only for a tunnel with a drill.
    TunnelWithWorker GetTunnelWithWorker(bool workTimeAffectedBySpeed) const;
    // The rates from what the drill earns over the income estimate's measuring time. Money past
    // the 64-bit range is divided as a big integer and so loses only its fraction.
    void SetIncomePerSecond(const GainedIncome& incomeOverMeasuringTime);

    // The stored members, in their stored order; the rest is worked out again at every load.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("state", self.state, TunnelState::LockedOrTooLowLevel);
        visit("unlockingStartedAt", self.unlockingStartedAt);
        visit("worker", self.worker);
    }
    // What makes a stored tunnel one that play cannot have written, or nothing.
    static std::string FindDamage(const TunnelData& tunnel);
};

// The whole mine: element i is tunnel i + 1.
struct TunnelsData {
    // More tunnels than any game reaches (the level gate passes the highest level long before):
    // a stored list this long is damaged.
    static constexpr int32_t MAX_TUNNELS = 2000;

    std::vector<TunnelData> tunnels;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("tunnels", self.tunnels);
    }
    static std::string FindDamage(const TunnelsData& mine);
};

// One tunnel's record, named by the mine's list and the tunnel's number: the list moves in memory
// whenever the mine grows, so nothing holds a pointer to an element of it.
class TunnelRecordRef {
public:
    TunnelRecordRef() = default;
    TunnelRecordRef(TunnelsData& mine, int32_t tunnelNumber) : _mine(&mine), _tunnelNumber(tunnelNumber) {}

    // The record, or null when none is named or the list does not reach the number.
    TunnelData* Get() const {
        if (!_mine || _tunnelNumber < 1 || _tunnelNumber > static_cast<int32_t>(_mine->tunnels.size()))
            return nullptr;
        return &_mine->tunnels[static_cast<size_t>(_tunnelNumber) - 1];
    }

private:
    TunnelsData* _mine = nullptr;
    int32_t _tunnelNumber = 0;
};

}  // namespace game
