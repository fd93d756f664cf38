#include "game/mine/income.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/decimal.h"
#include "game/persistence/tunnels_data.h"

namespace game {
namespace {

// A tunnel's record with a drill at the given levels, as the estimate reads it.
TunnelWithWorker Entry(int32_t tunnelNumber, int32_t powerLevel = 0, int32_t speedLevel = 0) {
    TunnelData record;
    record.number = tunnelNumber;
    record.worker = WorkerData{powerLevel, speedLevel};
    return record.GetTunnelWithWorker(false);
}

GainedIncome Over(int32_t seconds, const std::vector<TunnelWithWorker>& entries,
                  const std::optional<IncomeBoosts>& boosts = std::nullopt) {
    return Income::Calculate(seconds, entries, boosts);
}

TEST(IncomeTest, OneTunnelOverTheMeasuringTimeEarnsTheWorkedFigures) {
    struct Case {
        int32_t tunnel;
        int64_t money, experience;
    };
    // 26 s a passage in tunnels 1 to 3, 30 s in 4 and 5 (blocks of one unit at 2.5 s).
    for (const Case& c :
         {Case{1, 3076, 3076}, Case{3, 3076, 3076}, Case{4, 13333, 2666}, Case{5, 13333, 2666}}) {
        const GainedIncome income = Over(10000, {Entry(c.tunnel)});
        EXPECT_EQ(income.money, BigInteger(c.money)) << "tunnel " << c.tunnel;
        EXPECT_EQ(income.experience, BigInteger(c.experience)) << "tunnel " << c.tunnel;
    }
}

TEST(IncomeTest, NoDrillOrNoTimeEarnsNothing) {
    for (const GainedIncome& income : {Over(10000, {}), Over(-5, {Entry(1)}), Over(0, {Entry(4)})}) {
        EXPECT_EQ(income.money, BigInteger());
        EXPECT_EQ(income.experience, BigInteger());
    }
}

TEST(IncomeTest, ExperienceCountsByThePlaceInTheListNotByTheTunnel) {
    // Nine tunnels at the pace of tunnel 1: places 4 to 6 count 2 a block, 7 to 9 count 3.
    const std::vector<TunnelWithWorker> nine(9, Entry(1));
    const int64_t perPlace[] = {3076, 6153, 9230};  // 384 passages of 8, 16 and 24, and the part passage
    EXPECT_EQ(Over(10000, nine).experience, BigInteger(3 * (perPlace[0] + perPlace[1] + perPlace[2])));
    EXPECT_EQ(Over(10000, nine).money, BigInteger(9 * 3076));

    // Alone, tunnel 7 (34 s a passage, blocks paying 10) counts 1 a block, not its own 3.
    const GainedIncome seventh = Over(10000, {Entry(7)});
    EXPECT_EQ(seventh.money, BigInteger(294 * 80 + 9));
    EXPECT_EQ(seventh.experience, BigInteger(294 * 8));
}

TEST(IncomeTest, BoostsApplyOnlyWhenAskedFor) {
    IncomeBoosts doubled;
    doubled.doubleIncome = 2;
    doubled.moreMoney = 3;
    doubled.expEvent = 2;
    const GainedIncome plain = Over(10000, {Entry(1)});
    const GainedIncome boosted = Over(10000, {Entry(1)}, doubled);
    EXPECT_EQ(boosted.money, plain.money * BigInteger(6));
    EXPECT_EQ(boosted.experience, plain.experience * BigInteger(2));

    // The drill's power-up halves the blocks' work, rounded up: an average of 1 stays 1, an
    // average of 3 (tunnel 16) becomes 2.
    IncomeBoosts stronger;
    stronger.helperStronger = 2;
    EXPECT_EQ(Over(10000, {Entry(1)}, stronger).money, plain.money);
    const TunnelWithWorker deep = Entry(16);
    ASSERT_EQ(deep.averageUnitsOfWorkRequiredToDestroyBlock, 3);
    TunnelWithWorker asIfTwo = deep;
    asIfTwo.averageUnitsOfWorkRequiredToDestroyBlock = 2;
    EXPECT_EQ(Over(10000, {deep}, stronger).money, Over(10000, {asIfTwo}).money);
}

TEST(IncomeTest, UpgradesShortenThePassage) {
    // Speed 14 walks in 3 s, power 14 works a unit in 0.6 s: 3 + 0.6 × 8 = 7.8 s a passage.
    const GainedIncome fast = Over(7800, {Entry(1, 14, 14)});
    EXPECT_EQ(fast.money, BigInteger(8000));
}

TEST(IncomeTest, RatesPerSecondAreExactDecimals) {
    TunnelData record;
    record.SetIncomePerSecond({BigInteger(3076), BigInteger(2666)});
    EXPECT_EQ(record.incomeOfMoneyPerSecond.ToString(), "0.3076");
    EXPECT_EQ(record.incomeOfExperiencePerSecond.ToString(), "0.2666");

    EXPECT_EQ(record.wholeIncomeOfMoneyPerSecond, BigInteger());
}

TEST(IncomeTest, RatesPastThe64BitRangeAreWholeBigIntegers) {
    // Divided as big integers: no wrap, only the fraction below one coin is lost, and a deep
    // tunnel's rate far past what a decimal holds (about 7.9e28) is kept whole.
    const struct {
        std::string income;
        std::string perSecond;
    } cases[] = {
        {"9223372036854775808", "922337203685477"},
        {"123456789012345678901234567", "12345678901234567890123"},
        {"1" + std::string(80, '0'), "1" + std::string(76, '0')},
    };
    for (const auto& c : cases) {
        TunnelData record;
        record.incomeOfMoneyPerSecond = Decimal(7);
        record.SetIncomePerSecond({BigInteger(c.income, 10), BigInteger(0)});
        EXPECT_EQ(record.wholeIncomeOfMoneyPerSecond.ToString(), c.perSecond) << c.income;
        EXPECT_EQ(record.incomeOfMoneyPerSecond, Decimal()) << c.income;
    }
}

}  // namespace
}  // namespace game
