/*
 * Runs the static rules of the power-ups as plain functions, with no game booted. The texts are
 * compared whole, markup included, while the damage check is judged by whether it reports
 * anything, not by its words. The tables print the row's input on failure, so a broken row can be
 * found.
 */
#include "game/boosts/power_up_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace game {
namespace {

TEST(PowerUpRulesTest, TheDescriptionShowsTheMultiplierInEveryPlaceholder) {
    struct Case {
        const char* description;
        int multiplier;
        const char* shown;
    };
    for (const Case& c : {
             // In these literals a doubled backslash is one character, so the placeholder is
             // backslash, 1, backslash. A row without the closing backslash must come back
             // unchanged.
             Case{"Every block pays \\1\\", 2, "Every block pays 2"},
             Case{"\\1\\x money, \\1\\x fun", 3, "3x money, 3x fun"},
             Case{"Nothing to replace", 2, "Nothing to replace"},
             // A lone backslash is no placeholder.
             Case{"a \\ b \\1", 4, "a \\ b \\1"},
         }) {
        EXPECT_EQ(PowerUpRules::GetDescription(c.description, c.multiplier), c.shown) << c.description;
    }
}

TEST(PowerUpRulesTest, TakeTextsRoundHalvesToEvenAndCountSecondsWithASmallerS) {
    const std::string s = "<size=90%>s</size>";
    EXPECT_EQ(PowerUpRules::GetTakeText(30, true), "30" + s);
    EXPECT_EQ(PowerUpRules::GetTakeText(120, true), "120" + s);
    EXPECT_EQ(PowerUpRules::GetTakeText(3, false), "3");
    // A half goes to its even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding halves up
    // would give 3 and 4.
    EXPECT_EQ(PowerUpRules::GetTakeText(2.5f, false), "2");
    EXPECT_EQ(PowerUpRules::GetTakeText(3.5f, false), "4");
    EXPECT_EQ(PowerUpRules::GetTakeText(29.6f, true), "30" + s);
}

TEST(PowerUpRulesTest, AStoredTimeThatPlayCannotLeaveIsDamage) {
    constexpr double LONGEST = 120;
    constexpr double INF = std::numeric_limits<double>::infinity();
    struct Case {
        std::optional<PowerUpType> lastType;
        double timeLeft;
        bool damaged;
    };
    // Kind and time are judged together: 20 s is fine for MoreMoney, but damage without a kind or
    // for SuperBlocks. The limit itself, 120, still passes. NaN has its own row because ordering
    // comparisons with it are false, so a plain "too long" test would let it through.
    for (const Case& c : {
             Case{std::nullopt, 0, false},
             // What the end of a run stores: no kind and a time just past zero.
             Case{std::nullopt, -0.4, false},
             Case{PowerUpType::MoreMoney, 20, false},
             Case{PowerUpType::ExpEvent, LONGEST, false},
             Case{PowerUpType::MoreMoney, -3, false},
             Case{PowerUpType::MoreMoney, LONGEST + 0.01, true},
             Case{PowerUpType::HelperStronger, INF, true},
             Case{PowerUpType::HelperStronger, -INF, true},
             Case{PowerUpType::HorsePowerSwipe, std::numeric_limits<double>::quiet_NaN(), true},
             Case{std::nullopt, 20, true},
             Case{PowerUpType::SuperBlocks, 20, true},
         }) {
        const PowerUpsData data{c.lastType, c.timeLeft};
        EXPECT_EQ(PowerUpRules::FindDamage(data, LONGEST).has_value(), c.damaged)
            << (c.lastType ? PowerUpTypeName(*c.lastType) : "none") << " " << c.timeLeft;
    }
}

}  // namespace
}  // namespace game
