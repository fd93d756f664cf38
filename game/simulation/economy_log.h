#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/big_integer.h"
#include "game/foundation/currency_type.h"
#include "game/foundation/date_time.h"
#include "game/persistence/tunnels_data.h"
#include "game/simulation/player_profile.h"

namespace game {

// What the economy of a game stands at: the wallet, the mine, the upgrades, the boosts. Taken
// from the running game scene, and kept while the game is closed.
struct EconomyState {
    BigInteger money;
    BigInteger crystals;
    BigInteger experience;
    int32_t level = 1;
    struct Tunnel {
        TunnelState state = TunnelState::LockedOrTooLowLevel;
        std::optional<WorkerData> worker;
    };
    std::vector<Tunnel> tunnels;
    std::array<int32_t, 6> upgrades{};
    // What every drill together earns in the profit rate's measuring time, boosts included, and
    // without any boost: what the offline income pays for an absence starts from the latter.
    BigInteger incomeOverMeasuringTime;
    BigInteger unboostedIncomeOverMeasuringTime;
    // What the running launch has paid for purchases.
    BigInteger moneySpent;
    BigInteger crystalsSpent;
    DateTime doubleIncomeEnd;
    DateTime freeCrystalsFrom;
    // The running power-up's kind, or empty.
    std::string powerUp;
    // Each skill in its type's order: the levels bought and the end of its cool-down.
    std::array<int32_t, 3> skillLevels{};
    std::array<DateTime, 3> skillsWaitEnd{};

    // The state of the game scene now running.
    static EconomyState Capture();
};

// One purchase of a minute, several levels of the same row counting as one: what it was, what it
// cost by the game's price rules, and what it added to the drills' income over the profit rate's
// measuring time, boosts left out (nothing for a purchase that earns nothing of itself).
struct Purchase {
    PlayerProfile::Purchase kind = PlayerProfile::Purchase::Drills;
    // As the bought column names it: "speed 3 x2".
    std::string item;
    // The tunnel of a tunnel, a drill or its upgrade; 0 for the rest.
    int32_t tunnel = 0;
    CurrencyType currency = CurrencyType::Money;
    BigInteger price;
    BigInteger incomeAdded;
};

// One simulated minute: the state at its end and what happened in it.
struct MinuteRecord {
    int64_t minute = 0;
    // The minute's end on the simulated clock.
    DateTime end;
    // The game was on screen for some of the minute.
    bool playing = false;
    BigInteger money;
    BigInteger crystals;
    BigInteger experience;
    int32_t level = 1;
    // Open tunnels, and the one being unlocked (0 for none).
    int32_t tunnels = 0;
    int32_t unlocking = 0;
    int32_t drills = 0;
    // "tunnel:speed/power" of every drill, in tunnel order.
    std::string drillLevels;
    // The six upgrade levels in their types' order, "/" between.
    std::string upgrades;
    // Money per second that the minute earns, exactly, and as a number for plots: in play the
    // profit rate with its boosts, away the share of it that the offline income pays.
    std::string incomePerSecond;
    double incomePerSecondValue = 0;
    // The profit rate the game showed last, boosts included, in play and away alike.
    std::string playIncomePerSecond;
    int64_t doubleIncomeSeconds = 0;
    std::string powerUp;
    // The skills' levels and the seconds left of their cool-downs, "/" between, and the seconds
    // until the next free crystals; all of them rounded up, 0 when ready.
    std::string skillLevels;
    std::string skillCoolDowns;
    int64_t freeCrystalsSeconds = 0;
    // Offline income taken in the minute, and the absence it paid for.
    BigInteger offlineMoney;
    int64_t awaySeconds = 0;
    int64_t ads = 0;
    // What the wallet paid in the minute.
    BigInteger spentMoney;
    BigInteger spentCrystals;
    std::vector<Purchase> purchases;
    // The purchases with their prices, and what was taken for nothing (levels, claims, boosts),
    // "; " between.
    std::string bought;
    std::string took;
};

// The minute-by-minute record of one run: each minute's row from the last state seen and what
// changed since the row before. Rows are handed on as they are closed and not kept, so a run of
// any length takes the same memory; whoever wants them writes or reduces them as they come.
class EconomyLog {
public:
    using RowSink = std::function<void(const MinuteRecord& row)>;

    static constexpr const char* CSV_HEADER =
        "minute,state,money,crystals,experience,level,tunnels,unlocking,drills,drill_levels,upgrades,"
        "income_per_second,play_income_per_second,double_income_s,power_up,skills,skill_cool_downs_s,"
        "free_crystals_s,offline_money,away_s,ads,spent_money,spent_crystals,bought,took";

    EconomyLog(DateTime start, RowSink sink) : _start(start), _sink(std::move(sink)) {}

    // The latest state of the game, while it runs; the first one is where the changes start.
    void Observe(EconomyState state);
    void AddOfflineIncome(const BigInteger& money, int64_t awaySeconds);
    void AddAds(int64_t ads);
    void MarkPlaying() { _playing = true; }
    // A new launch of the game is about to be observed: its payments count from nothing.
    void Launched();
    // Closes the minute `minute` (from 0) with the last state observed.
    void EndMinute(int64_t minute);

    // The last row closed: the end of the run once it is over.
    const MinuteRecord& last() const { return _last; }
    // The row as a line of the CSV, without its line break.
    static std::string CsvLine(const MinuteRecord& row);

private:
    DateTime _start;
    RowSink _sink;
    std::optional<EconomyState> _current;
    std::optional<EconomyState> _previous;
    bool _playing = false;
    BigInteger _offlineMoney;
    int64_t _awaySeconds = 0;
    int64_t _ads = 0;
    // Payments of the running launch already in a row, and those of an ended launch not yet.
    BigInteger _moneySpentCounted;
    BigInteger _crystalsSpentCounted;
    BigInteger _moneySpentBefore;
    BigInteger _crystalsSpentBefore;
    MinuteRecord _last;
};

}  // namespace game
