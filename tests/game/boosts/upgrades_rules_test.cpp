#include "game/boosts/upgrades_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

UpgradeData At(UpgradeType type, int32_t level) {
    UpgradeData data(type);
    data.level = level;
    return data;
}

// Each price comes from the truncated price before it, not from the start price: 1473 × 1.7 =
// 2504.1 gives 2504, while 300 × 1.7^4 = 2505.63 would give 2505.
TEST(UpgradesRulesTest, PricesGrowByTheirFactorTruncatedAtEveryLevel) {
    struct Case {
        UpgradeType type;
        CurrencyType currency;
        std::vector<const char*> prices;
    };
    const Case cases[] = {
        {UpgradeType::PlayersPowerOfDestroyingBlocks,
         CurrencyType::Money,
         {"300", "510", "867", "1473", "2504"}},
        {UpgradeType::ChancesForSuperBlock, CurrencyType::Crystals, {"8", "12", "18", "27", "40", "60"}},
        {UpgradeType::Experience, CurrencyType::Money, {"200", "400", "800"}},
        {UpgradeType::BetterBlocks, CurrencyType::Money, {"600", "900", "1350", "2025", "3037"}},
        {UpgradeType::RewardForDestroyingSuperBlock, CurrencyType::Crystals, {"14", "21", "31", "46", "69"}},
        {UpgradeType::TimeOfShowingSuperBlock, CurrencyType::Crystals, {"16", "24", "36", "54", "81"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpgradesRules::GetPriceType(c.type), c.currency) << UpgradeTypeName(c.type);
        for (size_t level = 0; level < c.prices.size(); ++level) {
            EXPECT_EQ(
                UpgradesRules::GetPriceForBuyingLevel(At(c.type, static_cast<int32_t>(level))).ToString(),
                c.prices[level])
                << UpgradeTypeName(c.type) << " at level " << level;
        }
    }
}

TEST(UpgradesRulesTest, TheHighestLevelStillHasAPrice) {
    // The doubling price is the steepest; at the last level it is 200 × 2^1000.
    const BigInteger price =
        UpgradesRules::GetPriceForBuyingLevel(At(UpgradeType::Experience, UpgradesRules::MAX_LEVEL));
    // The product takes 1,008 bits, well within BigInteger's 2,240, so the price has to be exact
    // down to the last digit.
    EXPECT_EQ(price, BigInteger(200) * BigInteger::Pow(BigInteger(2), UpgradesRules::MAX_LEVEL));
}

// A value is 1 + level × gain, so the last row gives 1 + 1000 × 0.1 = 101. The power upgrade shows
// its bare number, the other types a multiplier with an x.
TEST(UpgradesRulesTest, ValuesAndPanelTextsByLevel) {
    struct Case {
        UpgradeType type;
        int32_t level;
        double value;
        const char* information;
        const char* gain;
    };
    const Case cases[] = {
        {UpgradeType::PlayersPowerOfDestroyingBlocks, 0, 1, "1", "+0.5"},
        {UpgradeType::PlayersPowerOfDestroyingBlocks, 1, 1.5, "1.5", "+0.5"},
        {UpgradeType::ChancesForSuperBlock, 0, 1, "x1", "+1"},
        {UpgradeType::ChancesForSuperBlock, 3, 4, "x4", "+1"},
        // 1 + 3 × 0.1 is 1.3000000000000003 in doubles; fifteen digits show it as 1.3.
        {UpgradeType::Experience, 3, 1 + 3 * 0.1, "x1.3", "+0.1"},
        {UpgradeType::BetterBlocks, 1, 1.2, "x1.2", "+0.2"},
        {UpgradeType::RewardForDestroyingSuperBlock, 7, 1 + 7 * 0.1, "x1.7", "+0.1"},
        {UpgradeType::TimeOfShowingSuperBlock, 1000, 101, "x101", "+0.1"},
    };
    for (const Case& c : cases) {
        const UpgradeData data = At(c.type, c.level);
        // Gains such as 0.1 have no exact double, so the value may differ by a few last-place
        // units, but the texts must match to the character.
        EXPECT_DOUBLE_EQ(UpgradesRules::GetCurrentValue(data), c.value) << UpgradeTypeName(c.type);
        EXPECT_EQ(UpgradesRules::GetCurrentValueInformation(data), c.information) << UpgradeTypeName(c.type);
        EXPECT_EQ(UpgradesRules::GetUpgradeValue(data), c.gain) << UpgradeTypeName(c.type);
    }
}

TEST(UpgradesRulesTest, ATypeOutsideTheTableIsAnError) {
    const auto unknown = static_cast<UpgradeType>(6);
    // The unary plus turns each lambda into a plain function pointer; without it the three would
    // have different types and could not share one braced list.
    for (const auto& call : {
             +[](UpgradeType type) { (void)UpgradesRules::GetPriceForBuyingLevel(UpgradeData(type)); },
             +[](UpgradeType type) { (void)UpgradesRules::GetLevelGain(type); },
             +[](UpgradeType type) { (void)UpgradesRules::GetCurrentValue(UpgradeData(type)); },
         }) {
        // The known types run from 0 to 5, so 6 and -1 test both ends of the table lookup.
        for (UpgradeType type : {unknown, static_cast<UpgradeType>(-1)}) {
            try {
                call(type);
                ADD_FAILURE() << "no error for type " << static_cast<int>(type);
            } catch (const std::exception& error) {
                EXPECT_STREQ(error.what(), "Unknown upgrade type");
            }
        }
    }
}

TEST(UpgradesRulesTest, StoredListsWithLevelsPlayCannotReachAreDamaged) {
    struct Case {
        std::vector<int32_t> levels;
        bool damaged;
    };
    for (const Case& c : {Case{{0, 0, 0, 0, 0, 0}, false}, Case{{3, 1000}, false}, Case{{}, false},
                          Case{{2, -1}, true}, Case{{1001}, true}, Case{{0, 2147483647}, true}}) {
        UpgradesData data;
        for (int32_t level : c.levels) data.upgrades.push_back(At(UpgradeType::BetterBlocks, level));
        EXPECT_EQ(UpgradesData::FindLevelDamage(data).has_value(), c.damaged)
            << ::testing::PrintToString(c.levels);
    }
}

}  // namespace
}  // namespace game
