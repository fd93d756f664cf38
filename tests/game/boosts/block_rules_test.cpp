#include "game/boosts/block_rules.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(BlockRulesTest, ABreakPaysOneCurrencyAndItsExperienceWithEveryMultiplier) {
    struct Case {
        const char* what;
        BlockRules::Break broken;
        CurrencyType currency;
        int amount;
        int experience;
    };
    const Case cases[] = {
        {"a normal block", {.reward = 7, .experiencePoints = 2}, CurrencyType::Money, 7, 2},
        {"double income and the money power-up multiply the money only",
         {.reward = 7, .doubleIncomeMultiplier = 2, .moreMoneyMultiplier = 3, .experiencePoints = 2},
         CurrencyType::Money,
         42,
         2},
        {"the experience power-up multiplies the experience only",
         {.reward = 7, .experiencePoints = 2, .expEventMultiplier = 2},
         CurrencyType::Money,
         7,
         4},
        {"a money super block pays its money, and twenty times the experience",
         {.isSuper = true,
          .reward = 900,
          .doubleIncomeMultiplier = 2,
          .experiencePoints = 3,
          .superBlockCrystals = 5},
         CurrencyType::Money,
         1800,
         60},
        {"a crystal super block pays its crystals whatever the money multipliers",
         {.isSuper = true,
          .superBlockReward = CurrencyType::Crystals,
          .reward = 900,
          .doubleIncomeMultiplier = 2,
          .moreMoneyMultiplier = 2,
          .experiencePoints = 3,
          .superBlockCrystals = 5},
         CurrencyType::Crystals,
         5,
         60},
        {"a normal block pays money whatever super reward it drew",
         {.superBlockReward = CurrencyType::Crystals,
          .reward = 7,
          .experiencePoints = 1,
          .superBlockCrystals = 5},
         CurrencyType::Money,
         7,
         1},
    };
    for (const Case& c : cases) {
        const BlockPayout payout = BlockRules::Payout(c.broken);
        EXPECT_EQ(payout.currency, c.currency) << c.what;
        EXPECT_EQ(payout.amount, c.amount) << c.what;
        EXPECT_EQ(payout.experience, c.experience) << c.what;
    }
}

}  // namespace
}  // namespace game
