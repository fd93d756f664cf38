/*
 * Checks how amounts are shortened for display, either with letter suffixes or with a power of
 * ten. Big integers are cut, never rounded up, while floats are first rounded by rules that depend
 * on their size. The notation is a setting shared by all calls, so the test that changes it must
 * set it back to letters. Floats that are not finite are logged and shown as zero.
 */
#include "game/foundation/displayed_amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/foundation/big_integer.h"

namespace game {
namespace {

// Repeats the expected markup in one place, because suffixes are shown smaller than the digits.
std::string Tag(const std::string& suffix) {
    return "<size=90%>" + suffix + "</size>";
}

BigInteger TenTo(int power) {
    return BigInteger::Pow(BigInteger(10), power);
}

TEST(DisplayedAmountTest, BigAmountsShowTheLeadingGroupAndItsSuffix) {
    // 2^2239 - 1, the largest BigInteger, reached without passing through 2^2239, which would
    // overflow.
    const BigInteger max =
        (BigInteger::Pow(BigInteger(2), 2238) - BigInteger(1)) * BigInteger(2) + BigInteger(1);
    // One decimal is shown only when the leading group has a single digit, and a zero there is
    // dropped: 1099 gives 1 and 19999 gives 19. Negative amounts are not shortened. The suffix
    // follows the number of three-digit groups: 10^84 is group 28 and takes entry 27 of the list,
    // "az". The largest value has 675 digits, so it takes entry 223, "in".
    const std::vector<std::pair<BigInteger, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {-5000, "-5000"},
        {1000, "1" + Tag("K")},
        {1234, "1.2" + Tag("K")},
        {1099, "1" + Tag("K")},
        {1999, "1.9" + Tag("K")},
        {19999, "19" + Tag("K")},
        {123456, "123" + Tag("K")},
        {1250000, "1.2" + Tag("M")},
        {TenTo(9) - BigInteger(1), "999" + Tag("M")},
        {TenTo(9), "1" + Tag("aa")},
        {BigInteger(45) * TenTo(12), "45" + Tag("ab")},
        {BigInteger(7) * TenTo(84), "7" + Tag("az")},
        {BigInteger(7) * TenTo(87), "7" + Tag("ba")},
        {max, max.ToString().substr(0, 3) + Tag("in")},
    };
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(DisplayedAmount::Get(amount), text) << amount.ToString();
    }
    EXPECT_EQ(DisplayedAmount::Get(1500), "1.5" + Tag("K"));
    EXPECT_EQ(DisplayedAmount::Get(std::numeric_limits<int32_t>::max()), "2.1" + Tag("aa"));
}

TEST(DisplayedAmountTest, SuffixListIsBuiltOnceInOrder) {
    // Calls with amounts of different sizes come first, so a list that grew with each use would
    // show up in the size check.
    for (int i = 0; i < 3; ++i) DisplayedAmount::Get(TenTo(12 * i));
    const std::vector<std::string>& list = DisplayedAmount::SuffixList();
    // K and M, then 26 x 26 pairs of letters: 2 + 676 = 678.
    ASSERT_EQ(list.size(), 678u);
    EXPECT_EQ(list[0], "K");
    EXPECT_EQ(list[1], "M");
    EXPECT_EQ(list[2], "aa");
    EXPECT_EQ(list[27], "az");
    EXPECT_EQ(list[28], "ba");
    EXPECT_EQ(list[677], "zz");
    // Comparing addresses proves that both calls return the same list and not an equal copy.
    EXPECT_EQ(&DisplayedAmount::SuffixList(), &list);
    EXPECT_EQ(DisplayedAmount::GetSmallerLetter("K"), "<size=90%>K</size>");
}

TEST(DisplayedAmountTest, FloatsShowDecimalsBelowTenAndWholeAmountsAbove) {
    // The number of decimals is chosen before rounding: 0.999 has two and becomes 1.00, and 9.96
    // has one and becomes 10.0. Any negative amount counts as below one, so -3.7 shows two places.
    // From ten on the amount is rounded to a whole number before a suffix is picked, which lets
    // 999.6 turn into 1K.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "0.00"},
        {0.45f, "0.45"},
        {0.125f, "0.13"},  // half away from zero at the last place
        {0.999f, "1.00"},
        {-0.001f, "0.00"},
        {-3.7f, "-3.70"},
        {1.0f, "1.0"},
        {2.5f, "2.5"},
        {2.25f, "2.3"},
        {9.96f, "10.0"},
        {10.0f, "10"},
        {12.4f, "12"},
        {12.5f, "12"},  // halves to even from 10 on
        {13.5f, "14"},
        {999.4f, "999"},
        {999.6f, "1" + Tag("K")},
        {1234.5f, "1.2" + Tag("K")},
        {1e20f, "100" + Tag("ad")},
        {std::numeric_limits<float>::max(), "340" + Tag("aj")},
    };
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(DisplayedAmount::Get(amount), text) << amount;
    }
}

// Three digits, never rounded up, trailing zeros dropped; small amounts and floats below ten are
// written as in letters.
TEST(DisplayedAmountTest, ScientificNotationShowsThreeDigitsAndThePowerOfTen) {
    DisplayedAmount::SetNotation(NumberNotation::Scientific);
    const BigInteger max =
        (BigInteger::Pow(BigInteger(2), 2238) - BigInteger(1)) * BigInteger(2) + BigInteger(1);
    // The power is the number of digits less one, so 123456 gives e5 and the 675 digits of the
    // largest value give e674. Only zeros at the end are dropped: 1020 keeps its inner zero as
    // 1.02, while 1200 becomes 1.2.
    const std::vector<std::pair<BigInteger, std::string>> cases = {
        {999, "999"},
        {-5000, "-5000"},
        {1000, "1" + Tag("e3")},
        {1234, "1.23" + Tag("e3")},
        {1999, "1.99" + Tag("e3")},
        {1020, "1.02" + Tag("e3")},
        {1200, "1.2" + Tag("e3")},
        {123456, "1.23" + Tag("e5")},
        {TenTo(9) - BigInteger(1), "9.99" + Tag("e8")},
        {BigInteger(123) * TenTo(13), "1.23" + Tag("e15")},
        {max, max.ToString().substr(0, 1) + "." + max.ToString().substr(1, 2) + Tag("e674")},
    };
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(DisplayedAmount::Get(amount), text) << amount.ToString();
    }
    EXPECT_EQ(DisplayedAmount::Get(2.5f), "2.5");
    EXPECT_EQ(DisplayedAmount::Get(1234.5f), "1.23" + Tag("e3"));
    // Later tests in the same process expect letters, so the setting is put back here; the line
    // below confirms that it took effect.
    DisplayedAmount::SetNotation(NumberNotation::Letters);
    EXPECT_EQ(DisplayedAmount::Get(1234), "1.2" + Tag("K"));
}

TEST(DisplayedAmountTest, NonFiniteFloatsAreLoggedAndShownAsZero) {
    engine::LogCapture log;
    EXPECT_EQ(DisplayedAmount::Get(std::numeric_limits<float>::quiet_NaN()), "0.00");
    EXPECT_EQ(DisplayedAmount::Get(std::numeric_limits<float>::infinity()), "0.00");
    // The zero shown in place of the bad value still has the requested number of decimals.
    EXPECT_EQ(DisplayedAmount::WithDecimals(-std::numeric_limits<float>::infinity(), 1), "0.0");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    // A negative number of decimals is a caller's mistake and throws, whereas a bad amount is only
    // logged.
    EXPECT_THROW(DisplayedAmount::WithDecimals(1.0f, -1), std::invalid_argument);
}

}  // namespace
}  // namespace game
