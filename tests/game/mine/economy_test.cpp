/*
 * Pins the numbers of the mine's economy: prices, unlock times, required levels, rewards and
 * working times by tunnel and upgrade level. The calls are static and take plain numbers, so no
 * mine is booted. A table of tunnels checks several sources against each other, and the later
 * tests take the upgrade and timing formulas apart. Floats are compared exactly, so a change in
 * the order of operations can fail a test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/mine/tunnel_economy.h"
#include "game/mine/tunnel_timings.h"
#include "game/mine/worker_statistics.h"

namespace game {
namespace {

// One tunnel's figures at worker levels 0; a row gives only what it knows.
struct TunnelRow {
    int tunnel;
    std::optional<int64_t> workerPrice;
    std::optional<int64_t> unlockMoney;
    std::optional<int64_t> unlockCrystals;
    std::optional<int> unlockSeconds;
    std::optional<int> levelRequired;
    std::optional<int> maxUnits;
    std::optional<float> unitTime;
    std::optional<int64_t> largestBlockReward;
};

// An empty figure is skipped, not compared with zero; tunnel 1's unlock price of 0 is a real
// expectation.
template <class Expected, class Actual>
void ExpectIfGiven(const std::optional<Expected>& expected, const Actual& actual) {
    if (expected) {
        EXPECT_EQ(actual, *expected);
    }
}

TEST(EconomyTest, EveryTunnelOfTheWorkedTableAndItsLaterRows) {
    // The rows sit around the places where a progression changes. Worker prices double up to
    // tunnel 10 and then grow by half: 12800, 19200, 28800. Unlock prices grow by half and are cut
    // to whole coins at each step: 225, 337, 505. Cutting only once at the end would give 506 for
    // tunnel 6.
    const TunnelRow rows[] = {
        {1, 25, 0, 2, 5, 1, 1, 2.0f, 1},
        {2, 50, 100, 4, 10, 2, 1, 2.0f, 1},
        {3, 100, 150, 6, 15, 3, 1, 2.0f, 1},
        {4, 200, 225, 8, 20, 4, 2, 2.5f, 5},
        {5, 400, 337, 10, 60, 5, 2, 2.5f, 5},
        {6, {}, 505, {}, {}, {}, 2, 2.5f, {}},
        {10, 12800, 2553, 20, 135, 10, 4, 3.5f, 20},
        {11, 19200, 3829, 22, 150, 12, {}, {}, {}},
        {12, 28800, {}, {}, {}, 14, {}, {}, {}},
        {20, {}, {}, {}, 285, 30, 7, 5.0f, {}},
        {21, {}, {}, {}, 300, 33, {}, {}, {}},
    };
    for (const TunnelRow& row : rows) {
        SCOPED_TRACE("tunnel " + std::to_string(row.tunnel));
        const int t = row.tunnel;
        ExpectIfGiven(row.workerPrice, WorkerStatistics::GetWorkerPrice(t));
        ExpectIfGiven(row.unlockMoney, TunnelEconomy::GetMoneyPriceForStartingUnlocking(t));
        ExpectIfGiven(row.unlockCrystals, TunnelEconomy::GetCrystalPriceForStartingUnlocking(t));
        ExpectIfGiven(row.unlockSeconds, TunnelEconomy::GetUnlockingTimeInSeconds(t));
        ExpectIfGiven(row.levelRequired, TunnelEconomy::GetLevelRequired(t));
        ExpectIfGiven(row.maxUnits, TunnelEconomy::GetMaxUnitsOfWorkRequired(t));
        ExpectIfGiven(row.unitTime, WorkerStatistics::GetTimeOfCompletingOneUnitOfWork(t));
        // With both levels at 0 the multiplier is 1, so the timing must equal the plain unit time.
        ExpectIfGiven(row.unitTime,
                      TunnelTimings::GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier(t, 0, 0, false));
        // Looks the reward up by the tunnel's own largest requirement, which ties the two tables
        // together: tunnel 10 needs 4 units, and 4 units pay 20.
        ExpectIfGiven(row.largestBlockReward,
                      TunnelEconomy::GetBlockReward(TunnelEconomy::GetMaxUnitsOfWorkRequired(t)));
        // Also guards the dereferences below, since row 6 has no worker price.
        if (t > 5) continue;
        // The worked table also gives both level-0 upgrade prices of its first five tunnels.
        EXPECT_EQ(WorkerStatistics::GetUpgradePrice(WorkerUpgradeType::Speed, 0, t), *row.workerPrice);
        // Power costs 1.4 times the worker's price, in integers: 25 * 14 / 10 = 35 for tunnel 1.
        EXPECT_EQ(WorkerStatistics::GetUpgradePrice(WorkerUpgradeType::Power, 0, t),
                  *row.workerPrice * 14 / 10);
    }
}

TEST(EconomyTest, TheWalkOfAllPricesMatchesEachPriceOnItsOwn) {
    // The list starts with tunnel 1 at index 0. Comparing 60 entries catches a walk that rounds
    // differently from the single lookup.
    const auto prices = TunnelEconomy::GetMoneyPricesForStartingUnlocking(60);
    ASSERT_EQ(prices.size(), 60u);
    for (int t = 1; t <= 60; ++t)
        EXPECT_EQ(prices[t - 1], TunnelEconomy::GetMoneyPriceForStartingUnlocking(t)) << t;
    EXPECT_EQ(TunnelEconomy::GetMoneyPriceForUnlockingSecondTunnel(), 100);
    EXPECT_TRUE(TunnelEconomy::GetMoneyPricesForStartingUnlocking(0).empty());
}

TEST(EconomyTest, UpgradePricesDoublePerLevelAfterOneTruncatedScaling) {
    // Scaled once and then doubled: 25 × 1.4 = 35, and 35 × 2^13 = 286720. Speed has no scaling,
    // so 25 × 2^13 = 204800.
    EXPECT_EQ(WorkerStatistics::GetUpgradePrice(WorkerUpgradeType::Power, 13, 1), 286720);
    EXPECT_EQ(WorkerStatistics::GetUpgradePrice(WorkerUpgradeType::Speed, 13, 1), 204800);
    EXPECT_EQ(WorkerStatistics::GetMinUpgradePrice(), 25);
    // 1.4 × 19200 is exact; 1.4 × 28800 = 40320 as well, so the one truncation shows on tunnel 13.
    EXPECT_EQ(WorkerStatistics::GetUpgradePrice(WorkerUpgradeType::Power, 1, 11), 2 * 26880);
    EXPECT_EQ(WorkerStatistics::GetWorkerPrice(13), 43200);
    EXPECT_EQ(WorkerStatistics::GetUpgradePrice(WorkerUpgradeType::Power, 0, 13), 60480);
}

TEST(EconomyTest, BlockRewardsAreIndexedByUnitsOfWork) {
    // The key is the units of work, not the tunnel; from 2 units on, each further unit doubles the
    // reward.
    const std::pair<int, int64_t> rewards[] = {{1, 1}, {2, 5}, {3, 10}, {4, 20}, {5, 40}, {6, 80}};
    for (const auto& [units, reward] : rewards)
        EXPECT_EQ(TunnelEconomy::GetBlockReward(units), reward) << units;
}

TEST(EconomyTest, UpgradeLevelsInThirtyTwoBitFloat) {
    struct Case {
        int level;
        float multiplier;
        float passage;
    };
    // Each level takes 0.05 off the multiplier, and the passage time is 10 s times the result.
    // Level 9 gives 0.54999995 and not the float nearest to 0.55, so computing it another way can
    // break the equality.
    const Case cases[] = {{0, 1.0f, 10.0f}, {1, 0.95f, 9.5f}, {9, 0.54999995f, 5.4999995f}, {14, 0.3f, 3.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(WorkerStatistics::GetUpgradeMultiplier(c.level), c.multiplier) << c.level;
        EXPECT_EQ(TunnelTimings::GetTunnelPassageTime(c.level), c.passage) << c.level;
    }
    EXPECT_FALSE(WorkerStatistics::IsUpgradeAtMaxLevel(13));
    // Level 14 is the top, where the multiplier has come down to 0.3.
    EXPECT_TRUE(WorkerStatistics::IsUpgradeAtMaxLevel(14));
    EXPECT_EQ(WorkerStatistics::GetStartTunnelPassageTime(), 10.0f);
}

// The arguments are tunnel, power level, speed level and the switch. With the switch off, speed
// level 14 leaves tunnel 4 at its 2.5 s; with it on, the time falls to 0.3 of that.
TEST(EconomyTest, UnitTimeTakesThePowerLevelAndTheSpeedLevelOnlyWhenSwitchedOn) {
    EXPECT_EQ(TunnelTimings::GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier(1, 14, 0, false),
              2.0f * 0.3f);
    EXPECT_EQ(TunnelTimings::GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier(4, 0, 14, false), 2.5f);
    EXPECT_EQ(TunnelTimings::GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier(4, 0, 14, true),
              2.5f * 0.3f);
    // Left to right in float: (2.5 × 0.54999995) × 0.95.
    const float expected = 2.5f * 0.54999995f * 0.95f;
    EXPECT_EQ(TunnelTimings::GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier(4, 9, 1, true), expected);
}

TEST(EconomyTest, WorkTimeCoversEightBlocksOfTheLargestRequirement) {
    // Eight blocks times the largest units times the unit time: tunnel 7 takes 8 × 3 × 3.0 = 72 s,
    // tunnel 10 takes 8 × 4 × 3.5 = 112 s.
    const std::pair<int, float> cases[] = {{1, 16.0f}, {3, 16.0f}, {4, 40.0f}, {7, 72.0f}, {10, 112.0f}};
    for (const auto& [tunnel, seconds] : cases) EXPECT_EQ(TunnelTimings::GetTunnelWorkTime(tunnel), seconds);
}

}  // namespace
}  // namespace game
