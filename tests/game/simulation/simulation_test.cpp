#include "game/simulation/simulation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/preferences_store.h"
#include "game/boosts/crystals.h"
#include "game/boosts/double_income.h"
#include "game/boosts/experience_rules.h"
#include "game/boosts/skills_rules.h"
#include "game/foundation/economy.h"
#include "game/mine/income.h"
#include "game/mine/tunnel_economy.h"
#include "game/mine/tunnel_timings.h"
#include "game/persistence/stored_game.h"
#include "game/simulation/player_profile.h"

namespace game {
namespace {

// A simulated run read back from its CSV, as a designer's script would read it: by column name.
class Csv {
public:
    explicit Csv(const std::string& text) {
        std::istringstream lines(text);
        std::string line;
        std::getline(lines, line);
        const std::vector<std::string> header = Split(line, ',');
        for (size_t i = 0; i < header.size(); ++i) _columns[header[i]] = i;
        while (std::getline(lines, line)) _rows.push_back(Split(line, ','));
    }

    size_t size() const { return _rows.size(); }
    const std::string& At(size_t row, const std::string& column) const {
        return _rows.at(row).at(_columns.at(column));
    }
    int64_t Number(size_t row, const std::string& column) const { return std::stoll(At(row, column)); }
    std::vector<int64_t> Numbers(size_t row, const std::string& column) const {
        std::vector<int64_t> numbers;
        for (const std::string& item : Split(At(row, column), '/')) numbers.push_back(std::stoll(item));
        return numbers;
    }
    bool Has(size_t row, const std::string& column, const std::string& item) const {
        for (const std::string& entry : Split(At(row, column), ';')) {
            if (entry == item || entry == " " + item) return true;
        }
        return false;
    }

    static std::vector<std::string> Split(const std::string& text, char separator) {
        std::vector<std::string> items;
        std::string item;
        std::istringstream stream(text);
        while (std::getline(stream, item, separator)) items.push_back(item);
        if (!text.empty() && text.back() == separator) items.emplace_back();
        return items;
    }

private:
    std::map<std::string, size_t> _columns;
    std::vector<std::vector<std::string>> _rows;
};

std::string CsvOf(Simulation::Options options) {
    std::string csv = std::string(EconomyLog::CSV_HEADER) + "\n";
    options.onMinute = [&csv](const MinuteRecord& row) { csv += EconomyLog::CsvLine(row) + "\n"; };
    Simulation::Run(options);
    return csv;
}

std::string CsvOf(const PlayerProfile& profile, int64_t hours, uint64_t seed = 1) {
    Simulation::Options options;
    options.profile = profile;
    options.seconds = hours * 3600;
    options.seed = seed;
    return CsvOf(options);
}

// The eager player's habits in three short sessions: closes the game in between (offline income at
// every start), buys skills and fires them, claims free crystals, watches ads.
PlayerProfile BusyPlayer() {
    PlayerProfile profile = PlayerProfile::Load("eager");
    profile.sessions = SessionPattern::Parse("07:00+15m,11:30+10m,16:00+10m");
    return profile;
}

// What the store holds at the end of each simulated day, read as the next start would read it:
// every entry the loader would refuse, with its day.
std::vector<std::string> RefusedAtTheEndOfEachDay(const std::string& profile, int64_t days) {
    Simulation::Options options;
    options.profile = PlayerProfile::Load(profile);
    options.seconds = days * 24 * 3600;
    std::vector<std::string> refused;
    int64_t read = 0;
    options.onMinute = [&](const MinuteRecord& row) {
        if ((row.minute + 1) % (24 * 60) != 0) return;
        ++read;
        const engine::Preferences& store = engine::PreferencesStore::Current();
        if (!StoredGame::Exists(store)) refused.push_back("day " + std::to_string(read) + ": no game stored");
        for (const SaveEntryProblem& problem : StoredGame::Problems(store))
            refused.push_back("day " + std::to_string(read) + ": " + problem.key + " " + problem.reason);
    };
    Simulation::Run(options);
    EXPECT_EQ(read, days) << profile;
    return refused;
}

// The game never stores a value that its own loader refuses: a week of the idle and the casual
// player, and the first day of the eager one, whose play is simulated frame by frame.
TEST(Simulation, EachProfileStoresOnlyWhatLoadingReads) {
    for (const auto& [profile, days] :
         {std::pair<std::string, int64_t>{"idle", 7}, {"casual", 7}, {"eager", 1}}) {
        EXPECT_EQ(RefusedAtTheEndOfEachDay(profile, days), std::vector<std::string>{}) << profile;
    }
}

// The eager player's whole week and a year of the idle one take minutes; with
// STRATUM_LONG_SIMULATIONS=1 they run too.
TEST(Simulation, AYearOfIdlePlayAndAWeekOfEagerStoreOnlyWhatLoadingReads) {
    if (!std::getenv("STRATUM_LONG_SIMULATIONS")) GTEST_SKIP() << "set STRATUM_LONG_SIMULATIONS=1 to run it";
    EXPECT_EQ(RefusedAtTheEndOfEachDay("eager", 7), std::vector<std::string>{});
    EXPECT_EQ(RefusedAtTheEndOfEachDay("idle", 365), std::vector<std::string>{});
}

TEST(Simulation, TheSameSeedPlaysTheSameGameToTheByte) {
    PlayerProfile profile = BusyPlayer();
    profile.sessions = SessionPattern::Parse("07:00+12m,08:00+3m");
    const std::string first = CsvOf(profile, 2);
    EXPECT_EQ(first, CsvOf(profile, 2));
    EXPECT_NE(first, CsvOf(profile, 2, 2)) << "the seed drives the blocks, the offers and the player";
}

// Every minute the game keeps its rules: experience stops at the next level's threshold, no tunnel
// is open below its level, nothing that cools down is used before its wait is over, no more double
// income is banked than the most, the wallet never goes below nothing, and every return pays.
TEST(Simulation, EveryLoggedMinuteKeepsTheCapsGatesAndCoolDowns) {
    const Csv csv(CsvOf(BusyPlayer(), 25));
    ASSERT_EQ(csv.size(), 25u * 60);
    const double waits[3] = {SkillsRules::GetRow(SkillType::Bomb).waitTime,
                             SkillsRules::GetRow(SkillType::MidasTouch).waitTime,
                             SkillsRules::GetRow(SkillType::SuperSpeed).waitTime};
    const std::string SKILL_NAMES[3] = {"Bomb", "Midas Touch", "Super Speed"};
    const int64_t freeCrystalsWait = static_cast<int64_t>(Crystals::freeCrystalsWaitTimeInHours * 3600);
    int64_t uses = 0, claims = 0, returns = 0;
    for (size_t row = 1; row < csv.size(); ++row) {
        SCOPED_TRACE("minute " + csv.At(row, "minute"));
        const int32_t level = static_cast<int32_t>(csv.Number(row, "level"));
        const BigInteger threshold = ExperienceRules::GetPointsRequiredForAddingLevel(level);
        EXPECT_FALSE(threshold < BigInteger(csv.At(row, "experience"), 10))
            << csv.At(row, "experience") << " past " << threshold.ToString();
        EXPECT_GE(level, csv.Number(row - 1, "level"));
        // Nothing is bought that the wallet cannot pay.
        EXPECT_NE(csv.At(row, "money").front(), '-');
        EXPECT_NE(csv.At(row, "crystals").front(), '-');
        if (csv.Number(row, "away_s") > 0) ++returns;
        const int64_t open = csv.Number(row, "tunnels") + (csv.Number(row, "unlocking") > 0 ? 1 : 0);
        EXPECT_LE(TunnelEconomy::GetLevelRequired(static_cast<int32_t>(open)), level);

        const std::vector<int64_t> before = csv.Numbers(row - 1, "skill_cool_downs_s");
        const std::vector<int64_t> after = csv.Numbers(row, "skill_cool_downs_s");
        for (size_t type = 0; type < 3; ++type) {
            // Super speed runs before its cool-down starts, for at most its value in seconds.
            EXPECT_LE(after[type], waits[type] + (type == 2 ? 60 : 0));
            if (!csv.Has(row, "took", SKILL_NAMES[type])) continue;
            ++uses;
            EXPECT_LE(before[type], 60) << "fired while cooling down";
        }
        EXPECT_LE(csv.Number(row, "free_crystals_s"), freeCrystalsWait);
        EXPECT_LE(csv.Number(row, "double_income_s"), DoubleIncome::maxTimeInHours() * 3600)
            << "banked past the most";
        if (csv.Has(row, "took", "free crystals")) {
            ++claims;
            EXPECT_LE(csv.Number(row - 1, "free_crystals_s"), 60) << "claimed before the wait was over";
        }
    }
    // The rules above were put to the test, not passed for want of anything happening.
    EXPECT_GT(uses, 10);
    EXPECT_GE(claims, 3);
    // Every start after the first offered the time away: 11:30, 16:00 and the next day's 07:00.
    EXPECT_EQ(returns, 3);
    EXPECT_GE(csv.Number(csv.size() - 1, "level"), 10);
}

// The wallet's payments, minute by minute, are exactly the prices the bought column gives: nothing
// is bought unlisted, nothing listed that was not paid for, no price differs from the one paid.
TEST(Simulation, TheBoughtColumnAccountsForEveryCoinTheWalletPaid) {
    for (const PlayerProfile& profile : {PlayerProfile::Load("casual"), BusyPlayer()}) {
        SCOPED_TRACE(profile.name);
        const Csv csv(CsvOf(profile, 24));
        int64_t purchases = 0, withCrystals = 0;
        for (size_t row = 0; row < csv.size(); ++row) {
            SCOPED_TRACE("minute " + csv.At(row, "minute") + ": " + csv.At(row, "bought"));
            BigInteger money, crystals;
            for (const std::string& item : Csv::Split(csv.At(row, "bought"), ';')) {
                const size_t at = item.find(" for ");
                ASSERT_NE(at, std::string::npos) << "no price: " << item;
                const bool inCrystals = item.ends_with(" crystals");
                const std::string price = item.substr(at + 5, item.size() - at - 5 - (inCrystals ? 9 : 0));
                (inCrystals ? crystals : money) = (inCrystals ? crystals : money) + BigInteger(price, 10);
                ++purchases;
                withCrystals += inCrystals;
            }
            EXPECT_EQ(money.ToString(), csv.At(row, "spent_money"));
            EXPECT_EQ(crystals.ToString(), csv.At(row, "spent_crystals"));
        }
        EXPECT_GT(purchases, 20);
        // Both wallets were put to the test.
        EXPECT_GT(withCrystals, 0);
    }
}

// A what-if against its baseline: with the tunnels at half price the player opens them sooner,
// and the shipped file read as any other what-if plays today's game to the byte. The gate of
// the first ten tunnels is lifted in both, so that money alone decides when they open.
TEST(Simulation, AnEconomyFileChangesTheGameAsItSaysAndTheShippedOneNotAtAll) {
    const PlayerProfile miner = PlayerProfile::Parse(
        R"({"sessions": "08:00+1h", "buyOrder": ["drills", "tunnels"], "reactionSeconds": 1})", "miner");
    const Economy shipped = Economy::Current();
    const auto play = [&](const std::vector<std::string>& changes) {
        std::vector<std::string> all = {"tunnels.levelGate.0.levelsPerTunnel=0"};
        all.insert(all.end(), changes.begin(), changes.end());
        Economy::Use(Economy::Parse(Economy::ShippedText(), "what-if", all));
        Csv csv(CsvOf(miner, 1));
        Economy::Use(shipped);
        return csv;
    };
    const auto minuteOfTunnel = [](const Csv& csv, int64_t tunnel) {
        for (size_t row = 0; row < csv.size(); ++row) {
            if (csv.Number(row, "tunnels") >= tunnel) return csv.Number(row, "minute");
        }
        return int64_t{60};
    };
    const Csv baseline = play({});
    EXPECT_LT(minuteOfTunnel(play({"tunnels.secondTunnelPrice=50"}), 10), minuteOfTunnel(baseline, 10));
    EXPECT_GT(minuteOfTunnel(play({"tunnels.secondTunnelPrice=400"}), 5), minuteOfTunnel(baseline, 5));

    const std::string today = CsvOf(miner, 1);
    Economy::Use(Economy::Parse(Economy::ShippedText(), "assets/economy.json"));
    EXPECT_EQ(CsvOf(miner, 1), today);
    Economy::Use(shipped);
}

// On a short screen the upgrades panel's last rows lie below its list's window: the player drags
// the list to reach them instead of waiting before them for ever.
TEST(Simulation, APlayerOnAShortScreenDragsTheListToTheRowItBuys) {
    Simulation::Options options;
    options.profile = PlayerProfile::Load("idle");
    options.seconds = 300;
    options.width = 480;
    options.height = 800;
    const Csv csv(CsvOf(options));
    EXPECT_NE(csv.At(0, "bought").find("Time Of Showing Super Block for "), std::string::npos)
        << csv.At(0, "bought");
    EXPECT_GE(csv.Number(4, "drills"), 3);
}

// The time away is one step, paid by the offline income: the offer is the income estimate of
// every drill the player left, for exactly the time between the sessions, halved.
TEST(Simulation, TimeAwayEarnsExactlyTheIncomeEstimateOfTheDrillsLeft) {
    const PlayerProfile idle = PlayerProfile::Load("idle");
    const Csv csv(CsvOf(idle, 3 * 24));
    int64_t absences = 0;
    for (size_t row = 1; row < csv.size(); ++row) {
        const int64_t away = csv.Number(row, "away_s");
        if (away == 0) continue;
        SCOPED_TRACE("minute " + csv.At(row, "minute"));
        ++absences;
        // The sessions are four minutes at 08:00 and 20:00.
        EXPECT_EQ(away, 12 * 3600 - 4 * 60);
        // The drills as the player left them: the minutes away show the state at leaving.
        ASSERT_EQ(csv.At(row - 1, "state"), "away");
        std::vector<TunnelWithWorker> entries;
        for (const std::string& drill : Csv::Split(csv.At(row - 1, "drill_levels"), ' ')) {
            int32_t tunnel = 0, speed = 0, power = 0;
            ASSERT_EQ(std::sscanf(drill.c_str(), "%d:%d/%d", &tunnel, &speed, &power), 3);
            entries.emplace_back(
                TunnelTimings::GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier(tunnel, power, speed,
                                                                                   false),
                TunnelTimings::GetTunnelPassageTime(speed), tunnel,
                TunnelEconomy::GetBlockReward(TunnelEconomy::GetMaxUnitsOfWorkRequired(tunnel)));
        }
        const BigInteger estimate =
            Income::Calculate(static_cast<int32_t>(away), entries, std::nullopt).money;
        EXPECT_TRUE(BigInteger() < estimate);
        EXPECT_EQ(csv.At(row, "offline_money"), (estimate / BigInteger(2)).ToString());
        // The minutes away show the rate that pays it, not the profit rate of the game on screen.
        double accrued = 0;
        for (size_t minute = row - static_cast<size_t>(away / 60); minute < row; ++minute) {
            ASSERT_EQ(csv.At(minute, "state"), "away");
            accrued += 60 * std::stod(csv.At(minute, "income_per_second"));
        }
        EXPECT_NEAR(accrued, std::stod(csv.At(row, "offline_money")), 1e-3 * accrued);
        // Half of it, as the rate is shown to four decimals, cut.
        EXPECT_NEAR(2 * std::stod(csv.At(row - 1, "income_per_second")),
                    std::stod(csv.At(row - 1, "play_income_per_second")), 2e-4);
    }
    EXPECT_EQ(absences, 5);
}

}  // namespace
}  // namespace game
