/*
 * Checks a decimal number made of a 96-bit whole number, a sign and a scale of up to 28 places.
 * Most tests parse text, apply one operation and compare the printed result, so the scale is
 * checked along with the value. Digits that do not fit are rounded half to even, and only a whole
 * part beyond 96 bits is an overflow. The last test runs an accumulating payment through division,
 * addition, truncation and subtraction.
 */
#include "game/foundation/decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

// 2^96 - 1, the largest magnitude. It is odd, so a tie just above it rounds up and overflows.
const std::string MAX = "79228162514264337593543950335";

Decimal D(const std::string& text) {
    return Decimal::Parse(text);
}

TEST(DecimalTest, TextRoundTripsWithItsScale) {
    // Trailing zeros survive, so 1.50 does not become 1.5, while zero never prints a minus. A
    // dropped tail is judged as a whole: a final 25 is a tie and gives 2, but 250001 lies past the
    // half and gives 3.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1.50", "1.50"},
        {"0", "0"},
        {"-0", "0"},
        {"-0.00", "0.00"},
        {"+7", "7"},
        {".5", "0.5"},
        {"5.", "5"},
        {"-12.345", "-12.345"},
        {MAX, MAX},
        {"-" + MAX, "-" + MAX},
        {"0.1234567890123456789012345678", "0.1234567890123456789012345678"},
        {"1234567890123456789012345678.9", "1234567890123456789012345678.9"},
        // Past 28 places or 96 bits the last digit kept is rounded half to even.
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
        {"0.000000000000000000000000000250001", "0.0000000000000000000000000003"},
        {"12345678901234567890123456789.5", "12345678901234567890123456790"},
        {"1." + std::string(100, '3'), "1.3333333333333333333333333333"},
        {"0." + std::string(200, '0') + "1", "0.0000000000000000000000000000"},
    };
    for (const auto& [text, printed] : cases) {
        EXPECT_EQ(D(text).ToString(), printed) << text;
    }
}

TEST(DecimalTest, RejectsMalformedAndOutOfRangeText) {
    for (const char* text : {"", "-", ".", "1.2.3", "1e5", " 1", "1 ", "1,5", "--1", "0x10", "١"}) {
        EXPECT_THROW(D(text), std::invalid_argument) << '"' << text << '"';
        EXPECT_EQ(Decimal::TryParse(text), std::nullopt) << '"' << text << '"';
    }
    // MAX + ".5" is a tie whose even neighbour is 2^96, one past the limit, so rounding itself
    // causes the overflow.
    for (const std::string& text : {std::string("79228162514264337593543950336"), MAX + ".5",
                                    "-" + MAX + ".5", std::string(80, '9'), std::string(700, '1') + ".5"}) {
        EXPECT_THROW(D(text), std::overflow_error) << text;
        EXPECT_EQ(Decimal::TryParse(text), std::nullopt) << text;
    }
    // Malformed text is reported as such even when its digits alone would already overflow.
    EXPECT_THROW(D(std::string(80, '9') + "x"), std::invalid_argument);
}

TEST(DecimalTest, AddsAndSubtractsExactly) {
    struct Case {
        std::string a;
        char operation;
        std::string b;
        std::string result;
    };
    // The result takes the larger scale of the two operands, even for zero: 1 - 1.00 prints 0.00.
    // MAX - 0.5 ends in 334.5, a tie that goes to the even 334, while MAX + 0.4 rounds back to
    // MAX.
    const std::vector<Case> cases = {
        {"1.5", '+', "1", "2.5"},
        {"1.50", '+', "1", "2.50"},
        {"0.1", '+', "0.2", "0.3"},
        {"1", '-', "1.00", "0.00"},
        {"-1.5", '+', "1.5", "0.0"},
        {"0.3076", '+', "0.3076", "0.6152"},
        {"2", '-', "3.25", "-1.25"},
        {"-2", '-', "-3.25", "1.25"},
        {"1", '+', "0.0000000000000000000000000001", "1.0000000000000000000000000001"},
        // 29 digits no longer fit 96 bits: the sum loses its last place.
        {"10", '+', "0.0000000000000000000000000001", "10.000000000000000000000000000"},
        {MAX, '+', "0.4", MAX},
        {MAX, '+', "-0.5", "79228162514264337593543950334"},
        {MAX, '-', MAX, "0"},
    };
    for (const Case& c : cases) {
        // Any sign other than '+' in the table means subtraction.
        const Decimal result = c.operation == '+' ? D(c.a) + D(c.b) : D(c.a) - D(c.b);
        EXPECT_EQ(result.ToString(), c.result) << c.a << ' ' << c.operation << ' ' << c.b;
    }
    // The exact sum ends in 335.5 and rounds to the even 336, which no longer fits.
    EXPECT_THROW(D(MAX) + D("0.5"), std::overflow_error);
    EXPECT_THROW(D(MAX) - D("-1"), std::overflow_error);
    EXPECT_THROW(D("-" + MAX) - Decimal(1), std::overflow_error);
    EXPECT_EQ((-D("2.50")).ToString(), "-2.50");
}

TEST(DecimalTest, DividesByIntegersExactlyOrTo28Places) {
    struct Case {
        std::string dividend;
        int64_t divisor;
        std::string quotient;
    };
    // An exact quotient has no padding, so 10 / 4 is 2.5; others stop at 28 places. MAX / 2 ends
    // in 167.5 and goes to the even 168. The smallest int64_t is a special divisor because its
    // magnitude, 2^63, is not itself an int64_t.
    const std::vector<Case> cases = {
        {"3076", 10000, "0.3076"},
        {"1", 3, "0.3333333333333333333333333333"},
        {"2", 3, "0.6666666666666666666666666667"},
        {"-1", 3, "-0.3333333333333333333333333333"},
        {"10", 4, "2.5"},
        {"1.50", 1, "1.50"},
        {"7", -2, "-3.5"},
        {"0", 5, "0"},
        {"0.0000000000000000000000000015", 10, "0.0000000000000000000000000002"},
        {"0.0000000000000000000000000025", 10, "0.0000000000000000000000000002"},
        {"1", std::numeric_limits<int64_t>::min(), "-0.0000000000000000001084202172"},
        {MAX, 2, "39614081257132168796771975168"},
        {MAX, 1, MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((D(c.dividend) / c.divisor).ToString(), c.quotient) << c.dividend << " / " << c.divisor;
    }
    EXPECT_THROW(D("1") / 0, std::domain_error);
}

TEST(DecimalTest, TruncatesAndRoundsHalfToEven) {
    struct Case {
        std::string value;
        std::string truncated;
        std::string rounded;
        std::string toOnePlace;
    };
    // Truncation drops the fraction toward zero and loses the sign with it, so -0.4 prints 0.
    // Rounding to one place turns 1.25 into 1.2 and 1.35 into 1.4. It does not add places either:
    // 7 stays 7, not 7.0.
    const std::vector<Case> cases = {
        {"2.5", "2", "2", "2.5"},
        {"3.5", "3", "4", "3.5"},
        {"-2.5", "-2", "-2", "-2.5"},
        {"-2.7", "-2", "-3", "-2.7"},
        {"-0.4", "0", "0", "-0.4"},
        {"0.3076", "0", "0", "0.3"},
        {"1.25", "1", "1", "1.2"},
        {"1.35", "1", "1", "1.4"},
        {"7", "7", "7", "7"},
        {"7922816251426433759354395033.5", "7922816251426433759354395033", "7922816251426433759354395034",
         "7922816251426433759354395033.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(D(c.value).Truncate().ToString(), c.truncated) << c.value;
        EXPECT_EQ(D(c.value).Round().ToString(), c.rounded) << c.value;
        EXPECT_EQ(D(c.value).Round(1).ToString(), c.toOnePlace) << c.value;
    }
    // Places outside 0 to 28 are refused, even for a whole number that would need no rounding.
    EXPECT_THROW(D("1").Round(29), std::out_of_range);
    EXPECT_THROW(D("1").Round(-1), std::out_of_range);
}

TEST(DecimalTest, ComparesValuesWhateverTheirScale) {
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_EQ(D("0.00"), Decimal(0));
    EXPECT_EQ(D("-0"), D("0"));
    EXPECT_LT(D("0.3076"), D("0.31"));
    EXPECT_LT(D("-1"), Decimal(0));
    EXPECT_GT(D("-0.5"), D("-1"));
    // Both numbers have the same digits and differ only in scale, so comparing the 96-bit parts
    // alone would call them equal.
    EXPECT_GT(D(MAX), D("7922816251426433759354395033.5"));
    // Bringing these two to a common scale takes far more than 96 bits, yet comparing them must
    // not overflow.
    EXPECT_LT(D("-" + MAX), D("-0.0000000000000000000000000001"));
    EXPECT_EQ(Decimal(5), Decimal::FromInt64(5));
    EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
}

// The off-screen payments: a rate of 3076 per 10000 s, paid by its whole units once a second.
TEST(DecimalTest, AccumulatedFractionsPayOnTheRightTicks) {
    const Decimal rate = Decimal(3076) / 10000;
    Decimal unpaid;
    std::vector<int> paidTicks;
    for (int tick = 1; tick <= 14; ++tick) {
        unpaid = unpaid + rate;
        const Decimal whole = unpaid.Truncate();
        // Only the whole units are taken off, so the fraction carries over. After tick 4 the sum
        // is 1.2304: one unit is paid and 0.2304 stays.
        unpaid = unpaid - whole;
        if (whole > 0) paidTicks.push_back(tick);
    }
    // The gaps are 3, 3 and then 4 ticks, because the remainder shrinks to 0.076 at tick 10 and
    // reaches only 0.9988 at tick 13. In total 14 x 0.3076 = 4.3064, which is four units paid and
    // 0.3064 left.
    EXPECT_EQ(paidTicks, (std::vector<int>{4, 7, 10, 14}));
    EXPECT_EQ(unpaid.ToString(), "0.3064");
}

}  // namespace
}  // namespace game
