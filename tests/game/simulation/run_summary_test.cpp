#include "game/simulation/run_summary.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(SummaryReport, PercentilesLieBetweenTheNearestTwoValues) {
    const std::vector<double> values = {5, 1, 4, 2, 3};
    const std::pair<double, double> cases[] = {{0, 1}, {10, 1.4}, {50, 3}, {90, 4.6}, {100, 5}};
    for (const auto& [p, expected] : cases)
        EXPECT_DOUBLE_EQ(SummaryReport::Percentile(values, p), expected) << p;
    EXPECT_DOUBLE_EQ(SummaryReport::Percentile({7}, 10), 7);
}

// Rows of a made-up run: the milestones at the first minute they show, crystals counted in as
// the wallet gains them whatever it pays in the same minute, paybacks longest first, and a
// summary that survives its way through JSON (from a seed's process to the report).
TEST(RunSummary, GathersMilestonesCrystalsAndPaybacksFromTheRows) {
    RunSummary summary;
    const auto row = [](int64_t minute, int32_t level, int32_t drills, int64_t crystals, int64_t spent) {
        MinuteRecord record;
        record.minute = minute;
        record.level = level;
        record.drills = drills;
        record.tunnels = drills;
        record.crystals = BigInteger(crystals);
        record.spentCrystals = BigInteger(spent);
        return record;
    };
    MinuteRecord first = row(0, 1, 0, 3, 0);
    summary.Add(first);
    MinuteRecord second = row(1, 5, 1, 1, 10);
    second.purchases = {
        {PlayerProfile::Purchase::Skills, "Bomb", 0, CurrencyType::Crystals, BigInteger(10), {}},
        {PlayerProfile::Purchase::Drills, "drill 1", 1, CurrencyType::Money, BigInteger(25),
         BigInteger(50'000)},
        {PlayerProfile::Purchase::DrillUpgrades, "speed 1 x2", 1, CurrencyType::Money, BigInteger(100),
         BigInteger(10'000)}};
    second.doubleIncomeSeconds = 30;
    summary.Add(second);
    for (int64_t minute = 2; minute < 120; ++minute) summary.Add(row(minute, 5, 1, 1, 0));

    ASSERT_TRUE(summary.milestones[0]);
    EXPECT_DOUBLE_EQ(*summary.milestones[0], 2.0 / 60) << "first drill at the end of minute 1";
    EXPECT_DOUBLE_EQ(*summary.milestones[1], 2.0 / 60) << "level 5";
    EXPECT_FALSE(summary.milestones[2]) << "level 10 never came";
    ASSERT_TRUE(summary.money[0]);
    EXPECT_FALSE(summary.money[1]) << "the run ended before 24 h";
    // 3 at the start, then 1 left after paying 10: 8 more came in.
    EXPECT_EQ(summary.crystalsEarned.ToString(), "11");
    EXPECT_EQ(summary.crystalsSpent[static_cast<size_t>(PlayerProfile::Purchase::Skills)].ToString(), "10");
    EXPECT_EQ(summary.doubleIncomeMinutes, 1);
    ASSERT_EQ(summary.paybacks.size(), 2u) << "the bomb adds no income";
    EXPECT_EQ(summary.paybacks[0].item, "speed 1 x2");
    EXPECT_DOUBLE_EQ(summary.paybacks[0].seconds, 100 / (10'000.0 / 10'000));
    EXPECT_DOUBLE_EQ(summary.paybacks[1].seconds, 25 / (50'000.0 / 10'000));

    const RunSummary copy = RunSummary::FromJson(nlohmann::json::parse(summary.ToJson().dump()));
    EXPECT_EQ(copy.ToJson(), summary.ToJson());
}

}  // namespace
}  // namespace game
