#include "game/foundation/big_integer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/decimal.h"

namespace game {
namespace {

// Usable up to power 2238. At 2239 the result is one past the largest value and Pow throws.
BigInteger TwoTo(int power) {
    return BigInteger::Pow(BigInteger(2), power);
}

// Doubles -2^2238 to reach -2^2239, because the positive 2^2239 does not fit and so cannot be
// built first and then negated.
const BigInteger MIN = -TwoTo(2238) * BigInteger(2);
// The 1 is added before negating, since -MIN would overflow. MIN has to stay defined above this
// line: both are initialized at run time, in the order they are written.
const BigInteger MAX = -(MIN + BigInteger(1));

// Returns the text of a thrown Error, or nullopt when nothing is thrown. An exception of an
// unrelated type is not caught here and fails the calling test.
template <class Error>
std::optional<std::string> MessageOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Error& error) {
        return error.what();
    }
    return std::nullopt;
}

TEST(BigIntegerTest, ResultsOutsideTheRangeRaiseTheirErrors) {
    struct Case {
        const char* name;
        std::function<BigInteger()> operation;
        const char* message;  // nullptr: in range
    };
    // Cases sit on both sides of each limit. The exponents 1120 and 1119 add up to 2239, so the
    // positive product is exactly MAX + 1 and must fail, while the negative one is exactly MIN and
    // must pass. Each operation has its own message, and the one for negation ends in a newline.
    const std::vector<Case> cases = {
        {"max + 1", [] { return MAX + BigInteger(1); }, "Addition overflow."},
        {"min + -1", [] { return MIN + BigInteger(-1); }, "Addition overflow."},
        {"min - 1", [] { return MIN - BigInteger(1); }, "Subtraction overflow."},
        {"max - -1", [] { return MAX - BigInteger(-1); }, "Subtraction overflow."},
        {"2^1200 * 2^1200", [] { return TwoTo(1200) * TwoTo(1200); }, "Multiplication overflow."},
        {"2^1120 * 2^1119", [] { return TwoTo(1120) * TwoTo(1119); }, "Multiplication overflow."},
        {"-(2^1120) * 2^1119", [] { return -TwoTo(1120) * TwoTo(1119); }, nullptr},
        {"max * -1", [] { return MAX * BigInteger(-1); }, nullptr},
        {"min * -1", [] { return MIN * BigInteger(-1); }, "Multiplication overflow."},
        {"-min", [] { return -MIN; }, "Overflow in negation.\n"},
        {"-max", [] { return -MAX; }, nullptr},
        {"min / -1", [] { return MIN / BigInteger(-1); }, "Division overflow."},
        {"min / 1", [] { return MIN / BigInteger(1); }, nullptr},
        {"min + max", [] { return MIN + MAX; }, nullptr},
        {"2^2239 - 1 from text + 1", [] { return BigInteger(MAX.ToString(), 10) + BigInteger(1); },
         "Addition overflow."},
        {"2^2239 as text", [] { return BigInteger(MIN.ToString().substr(1), 10); }, "Constructor overflow."},
        {"-2^2239 as text", [] { return BigInteger(MIN.ToString(), 10); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The operation runs inside the lambda, so that its exception is raised within the try
        // block of MessageOf.
        const std::optional<std::string> message = MessageOf<OverflowError>([&] { c.operation(); });
        if (c.message == nullptr) {
            EXPECT_EQ(message, std::nullopt);
        } else {
            EXPECT_EQ(message, c.message);
        }
    }
    // The table shows only that the in-range cases do not throw, so a few of their results are
    // compared here.
    EXPECT_EQ(MIN / BigInteger(1), MIN);
    EXPECT_EQ(MIN + MAX, BigInteger(-1));
    EXPECT_EQ(-TwoTo(1120) * TwoTo(1119), MIN);
}

TEST(BigIntegerTest, DivisionTruncatesTowardZero) {
    struct Case {
        BigInteger a, b, quotient;
    };
    const BigInteger big = TwoTo(100) + BigInteger(7);
    // The signs cover all four combinations: -7 / 2 is -3, where flooring would give -4. In the
    // last row big * big - 1 equals (big - 1) * big + (big - 1), the largest possible remainder,
    // so a quotient estimated one too high is caught.
    const std::vector<Case> cases = {
        {7, 2, 3},
        {-7, 2, -3},
        {7, -2, -3},
        {-7, -2, 3},
        {3, 7, 0},
        {-3, 7, 0},
        {0, -5, 0},
        {big, TwoTo(50), TwoTo(50)},
        {-big, TwoTo(50), -TwoTo(50)},
        {big, -big, -1},
        {big * big, big, big},
        {big * big - BigInteger(1), big, big - BigInteger(1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a / c.b, c.quotient) << c.a.ToString() << " / " << c.b.ToString();
    }
    // Zero divided by zero must throw as well. EXPECT_THROW also accepts types derived from the
    // one it names, so the second check is met by any kind of ArithmeticError.
    EXPECT_THROW(BigInteger(1) / BigInteger(0), DivideByZeroError);
    EXPECT_THROW(BigInteger(0) / BigInteger(0), ArithmeticError);
}

// Higher bits are dropped without an error: 2^64 + 5 gives 5. The largest uint64_t and -2^64 - 1
// both have 64 low bits set, which read as -1.
TEST(BigIntegerTest, LongValueKeepsTheLow64BitsOfTheTwosComplement) {
    EXPECT_EQ((TwoTo(64) + BigInteger(5)).LongValue(), 5);
    EXPECT_EQ(BigInteger(-1).LongValue(), -1);
    EXPECT_EQ(BigInteger(std::numeric_limits<int64_t>::min()).LongValue(),
              std::numeric_limits<int64_t>::min());
    EXPECT_EQ(BigInteger(std::numeric_limits<uint64_t>::max()).LongValue(), -1);
    EXPECT_EQ((-TwoTo(64) - BigInteger(1)).LongValue(), -1);
    EXPECT_EQ(BigInteger(0).LongValue(), 0);
}

TEST(BigIntegerTest, PowEqualsTheRepeatedProduct) {
    EXPECT_EQ(BigInteger::Pow(BigInteger(10), 3), BigInteger(1000));
    EXPECT_EQ(BigInteger::Pow(BigInteger(2), 1), BigInteger(2));
    EXPECT_EQ(BigInteger::Pow(BigInteger(7), 0), BigInteger(1));
    EXPECT_EQ(BigInteger::Pow(BigInteger(-3), 3), BigInteger(-27));
    EXPECT_EQ(BigInteger::Pow(BigInteger(10), 30).ToString(), "1" + std::string(30, '0'));
    // Values that never grow answer at once, however large the power.
    EXPECT_EQ(BigInteger::Pow(BigInteger(1), std::numeric_limits<int32_t>::max()), BigInteger(1));
    EXPECT_EQ(BigInteger::Pow(BigInteger(-1), std::numeric_limits<int32_t>::max()), BigInteger(-1));
    EXPECT_EQ(BigInteger::Pow(BigInteger(-1), 1000000000), BigInteger(1));
    EXPECT_EQ(BigInteger::Pow(BigInteger(0), 1000000000), BigInteger(0));
    EXPECT_THROW(BigInteger::Pow(BigInteger(2), 2239), OverflowError);
    EXPECT_THROW(BigInteger::Pow(BigInteger(2), -1), std::invalid_argument);
    // Every power up to the end of the range equals the repeated product, and the first one past
    // it throws as that product does: -2^2239 is the most negative value, 2^2239 is out of range.
    for (const int64_t base : std::initializer_list<int64_t>{2, -2, 3, -7, 10, 4294967295}) {
        BigInteger product(1);
        for (int32_t power = 0;; ++power) {
            ASSERT_EQ(BigInteger::Pow(BigInteger(base), power), product) << base << "^" << power;
            try {
                product = product * BigInteger(base);
            } catch (const OverflowError&) {
                EXPECT_THROW(BigInteger::Pow(BigInteger(base), power + 1), OverflowError) << base;
                break;
            }
        }
    }
    EXPECT_EQ(BigInteger::Pow(BigInteger(-2), 2239), MIN);
}

TEST(BigIntegerTest, MultiplyScalesByTheDecimalsOfTheMultiplier) {
    struct Case {
        BigInteger number;
        double multiplier;
        BigInteger product;
    };
    // Products are cut toward zero: 7 x 1.5 is 10.5 and gives 10, and -10.5 gives -10. The double
    // nearest 1.15 lies slightly below it, so truncating its exact product with 1000 would give
    // 1149. The expected 1150 needs the multiplier to be taken by its decimal digits.
    const std::vector<Case> cases = {
        {10, 1.4, 14},
        {7, 1.5, 10},
        {-7, 1.5, -10},
        {100, 2, 200},
        {1000, 1.15, 1150},
        {999, 0.1, 99},
        {5, 0, 0},
        {5, -0.0, 0},
        // The float 1.1 widened to double keeps its binary error in 15 digits.
        {BigInteger::Pow(BigInteger(10), 14), static_cast<double>(1.1f), 110000002384186},
        {100, static_cast<double>(1.1f), 110},
        // Tiny multipliers keep their digits instead of collapsing to 0.
        {1000000000, 1.5e-7, 150},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigInteger::Multiply(c.number, c.multiplier), c.product)
            << c.number.ToString() << " x " << c.multiplier;
    }
    // A multiplier that is negative, too large or not finite is refused with OverflowError, even
    // though 3 x -1 would fit. Negative zero is accepted, as the table above shows.
    for (double bad : {-1.0, 1e20, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(BigInteger::Multiply(BigInteger(3), bad), OverflowError) << bad;
    }
}

TEST(BigIntegerTest, SignificantDecimalPlacesCountThe15DigitText) {
    // Places are counted in plain notation, so 1.5e-7 is 0.00000015 and has 8. The widened 1.1f
    // reads 1.10000002384186 in 15 digits, which leaves 14 after the point. Signs do not count,
    // and NaN gives 0 instead of an error.
    const std::vector<std::pair<double, int>> cases = {
        {2, 0},     {1.25, 2},         {0.1, 1},    {1.4, 1},    {static_cast<double>(1.1f), 14},
        {-1.25, 2}, {1e20, 0},         {0.0001, 4}, {1.5e-7, 8}, {123456.789, 3},
        {0, 0},     {std::nan(""), 0},
    };
    for (const auto& [amount, places] : cases) {
        EXPECT_EQ(BigInteger::GetSignificantNumberOfDecimalPlaces(amount), places) << amount;
    }
}

TEST(BigIntegerTest, ConvertsToAndFromDecimal) {
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0. Anything past the
    // half, like 2.51, rounds up. This differs from Multiply, which truncates.
    const std::vector<std::pair<const char*, int64_t>> fromDecimal = {
        {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"2.51", 3}, {"0.5", 0}, {"12345", 12345},
    };
    for (const auto& [text, whole] : fromDecimal) {
        EXPECT_EQ(BigInteger::ConvertFromDecimal(Decimal::Parse(text)), BigInteger(whole)) << text;
    }
    EXPECT_EQ(BigInteger::ConvertFromDecimal(Decimal::Parse("79228162514264337593543950335")).ToString(),
              "79228162514264337593543950335");

    EXPECT_EQ(BigInteger::ConvertToDecimal(BigInteger(12345)), Decimal(12345));
    EXPECT_EQ(BigInteger::ConvertToDecimal(-BigInteger::Pow(BigInteger(10), 28)).ToString(),
              "-1" + std::string(28, '0'));
    // A Decimal holds at most 2^96 - 1, about 7.9 x 10^28, so 10^28 above still converts and 10^29
    // cannot.
    EXPECT_THROW(BigInteger::ConvertToDecimal(BigInteger::Pow(BigInteger(10), 29)), std::overflow_error);
}

TEST(BigIntegerTest, ByteFormIsBigEndianTwosComplementOfTheSignificantBytes) {
    struct Case {
        BigInteger value;
        std::vector<uint8_t> bytes;
    };
    // Zero has no bytes at all, and 200 is the single byte C8 with no zero byte in front, although
    // its top bit is set. Negative values are written at the full 280 bytes, which is what keeps
    // -1 distinct from 255.
    const std::vector<Case> cases = {
        {0, {}},
        {1, {0x01}},
        {200, {0xC8}},
        {255, {0xFF}},
        {256, {0x01, 0x00}},
        {65537, {0x01, 0x00, 0x01}},
        {int64_t{1} << 32, {0x01, 0x00, 0x00, 0x00, 0x00}},
        {-1, std::vector<uint8_t>(280, 0xFF)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.getBytes(), c.bytes) << c.value.ToString();
        EXPECT_EQ(BigInteger(c.bytes), c.value) << c.value.ToString();
    }
    EXPECT_EQ(BigInteger(std::vector<uint8_t>{}).ToString(), "0");

    // 0x80 followed by 279 zero bytes sets only the top one of 2240 bits, which is -2^2239.
    std::vector<uint8_t> minBytes(280, 0x00);
    minBytes[0] = 0x80;
    EXPECT_EQ(MIN.getBytes(), minBytes);
    EXPECT_EQ(BigInteger(minBytes), MIN);
    EXPECT_EQ(BigInteger(MAX.getBytes()), MAX);
    EXPECT_EQ(MAX.getBytes().size(), 280u);

    // Only a full-width form carries a sign; shorter ones read as non-negative, zeros above.
    EXPECT_EQ(BigInteger(std::vector<uint8_t>(279, 0xFF)), TwoTo(279 * 8) - BigInteger(1));
    EXPECT_EQ(BigInteger(std::vector<uint8_t>{0x00, 0x00, 0x01}), BigInteger(1));
    // Length alone decides: 281 bytes are refused even when they are all zero and the value would
    // fit.
    EXPECT_EQ(MessageOf<ArithmeticError>([] { BigInteger(std::vector<uint8_t>(281, 0x00)); }),
              "Byte overflow in constructor.");
}

TEST(BigIntegerTest, ReadsDecimalText) {
    const std::vector<std::pair<const char*, BigInteger>> valid = {
        {"0", 0},
        {"123", 123},
        {"-45", -45},
        {"-0", 0},
        {"007", 7},
        {"18446744073709551616", TwoTo(64)},
        {"-1000000000000000000000", -BigInteger::Pow(BigInteger(10), 21)},
    };
    for (const auto& [text, value] : valid) {
        EXPECT_EQ(BigInteger(text, 10), value) << text;
    }
    // The whole text must be an optional minus and digits. A plus sign or surrounding space is
    // refused, unlike a leading zero, which is accepted above.
    for (const char* text : {"", "-", "12a", "+5", " 5", "5 ", "1.5", "--1", "1-"}) {
        EXPECT_EQ(MessageOf<ArithmeticError>([&] { BigInteger(text, 10); }), "Invalid string in constructor.")
            << '"' << text << '"';
    }
    EXPECT_THROW(BigInteger("ff", 16), std::invalid_argument);
    // The largest value has 675 digits, so 700 nines are well-formed text that is out of range,
    // and the error type changes accordingly.
    EXPECT_THROW(BigInteger(std::string(700, '9'), 10), OverflowError);
}

TEST(BigIntegerTest, WritesDecimalText) {
    // The last row, 10^27 + 1, has a long run of zeros inside the number; they would be lost if
    // digits were written in groups without padding.
    const std::vector<std::pair<BigInteger, std::string>> cases = {
        {0, "0"},
        {-5, "-5"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {TwoTo(64), "18446744073709551616"},
        {BigInteger::Pow(BigInteger(10), 30), "1" + std::string(30, '0')},
        {BigInteger::Pow(BigInteger(10), 27) + BigInteger(1), "1" + std::string(26, '0') + "1"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(value.ToString(), text);
    }
    // 675 digits and the minus sign.
    EXPECT_EQ(MIN.ToString().size(), 676u);
    EXPECT_EQ(BigInteger(MIN.ToString(), 10), MIN);
}

}  // namespace
}  // namespace game
