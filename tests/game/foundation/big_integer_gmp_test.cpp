// BigInteger against GMP on the same operands: every result must match exactly, or both must agree
// that it leaves the 2,240-bit range.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/foundation/big_integer.h"

namespace game {
namespace {

constexpr size_t FULL_BYTES = 280;

const mpz_class TWO_TO_2239 = mpz_class(1) << 2239;
const mpz_class TWO_TO_2240 = mpz_class(1) << 2240;

bool InRange(const mpz_class& value) {
    return value >= -TWO_TO_2239 && value < TWO_TO_2239;
}

// Goes through the byte form both ways, so every comparison also checks it against GMP.
BigInteger FromMpz(const mpz_class& value) {
    const mpz_class form = value < 0 ? mpz_class(value + TWO_TO_2240) : value;
    const size_t count = form == 0 ? 0 : (mpz_sizeinbase(form.get_mpz_t(), 2) + 7) / 8;
    std::vector<uint8_t> bytes(value < 0 ? FULL_BYTES : count);
    size_t written = 0;
    if (count > 0) mpz_export(bytes.data() + bytes.size() - count, &written, 1, 1, 1, 0, form.get_mpz_t());
    return BigInteger(bytes);
}

mpz_class ToMpz(const BigInteger& value) {
    const std::vector<uint8_t> bytes = value.getBytes();
    mpz_class result;
    if (!bytes.empty()) mpz_import(result.get_mpz_t(), bytes.size(), 1, 1, 1, 0, bytes.data());
    if (bytes.size() == FULL_BYTES && (bytes[0] & 0x80)) result -= TWO_TO_2240;
    return result;
}

mpz_class FromLimbs(const std::vector<uint64_t>& limbsLowFirst) {
    mpz_class value;
    for (size_t i = limbsLowFirst.size(); i-- > 0;) {
        value = (value << 64) + mpz_class(std::to_string(limbsLowFirst[i]));
    }
    return value;
}

class BigIntegerGmpTest : public ::testing::Test {
protected:
    BigIntegerGmpTest() { bitSource.seed(20261223); }

    // 1 to 70 words: a random bit length up to 2,239, a random sign, random bits below the top one.
    mpz_class RandomValue() {
        const int bits = std::uniform_int_distribution<int>(1, 2239)(random);
        mpz_class value = bitSource.get_z_bits(bits);
        mpz_setbit(value.get_mpz_t(), bits - 1);
        return random() & 1 ? mpz_class(-value) : value;
    }

    // A value near an end of the range, in or just out of it.
    mpz_class EdgeValue() {
        const mpz_class offset = std::uniform_int_distribution<int>(0, 3)(random);
        return random() & 1 ? mpz_class(TWO_TO_2239 - 1 - offset) : mpz_class(-TWO_TO_2239 + offset);
    }

    mpz_class SmallValue() { return std::uniform_int_distribution<int>(-3, 3)(random); }

    // Exactly `words` words of 32 bits, each random, all ones, zero or a lone low or top bit, so
    // carries and borrows run across whole stretches; the top word is never zero, and at 70 words it
    // leaves the sign bit clear.
    mpz_class PatternValue(int words) {
        mpz_class value;
        for (int i = 0; i < words; ++i) {
            uint32_t word = static_cast<uint32_t>(random());
            switch (random() % 8) {
                case 0:
                case 1:
                    word = 0xffffffff;
                    break;
                case 2:
                case 3:
                    word = 0;
                    break;
                case 4:
                    word = random() & 1 ? 1 : 0x80000000;
                    break;
                default:
                    break;
            }
            if (i == 0 && words == 70) word &= 0x7fffffff;
            if (i == 0 && word == 0) word = 1;
            value = (value << 32) + word;
        }
        return value;
    }

    mpz_class WithRandomSign(const mpz_class& value) { return random() & 1 ? mpz_class(-value) : value; }

    void CheckAll(const mpz_class& a, const mpz_class& b) {
        const BigInteger x = FromMpz(a);
        const BigInteger y = FromMpz(b);
        const std::string operands = a.get_str() + " and " + b.get_str();
        ASSERT_EQ(ToMpz(x), a) << operands;
        ASSERT_EQ(x.ToString(), a.get_str()) << operands;

        CheckResult(
            "+", mpz_class(a + b), [&] { return x + y; }, operands);
        CheckResult(
            "-", mpz_class(a - b), [&] { return x - y; }, operands);
        CheckResult(
            "*", mpz_class(a * b), [&] { return x * y; }, operands);
        if (b != 0) {
            mpz_class quotient;
            mpz_tdiv_q(quotient.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
            CheckResult(
                "/", quotient, [&] { return x / y; }, operands);
        }
        EXPECT_EQ(x == y, a == b) << operands;
        EXPECT_EQ(x < y, a < b) << operands;
        EXPECT_EQ(x > y, a > b) << operands;
        EXPECT_EQ(x <= y, a <= b) << operands;
        EXPECT_EQ(x >= y, a >= b) << operands;
    }

    void CheckResult(const char* operation, const mpz_class& expected,
                     const std::function<BigInteger()>& compute, const std::string& operands) {
        if (!InRange(expected)) {
            EXPECT_THROW(compute(), OverflowError) << operation << " of " << operands;
            return;
        }
        const BigInteger result = compute();
        EXPECT_EQ(result.ToString(), expected.get_str()) << operation << " of " << operands;
        EXPECT_EQ(ToMpz(result), expected) << operation << " of " << operands;
    }

    std::mt19937_64 random{20261223};
    gmp_randclass bitSource{gmp_randinit_mt};
};

TEST_F(BigIntegerGmpTest, RandomOperandsOfOneTo70Words) {
    for (int i = 0; i < 3000 && !HasFailure(); ++i) CheckAll(RandomValue(), RandomValue());
}

TEST_F(BigIntegerGmpTest, ShortDivisorsAndSmallOperands) {
    for (int i = 0; i < 2000 && !HasFailure(); ++i) {
        const mpz_class word = mpz_class(static_cast<unsigned>(random() | 1)) * (random() & 1 ? 1 : -1);
        CheckAll(RandomValue(), word);
        CheckAll(RandomValue(), SmallValue());
    }
}

TEST_F(BigIntegerGmpTest, ResultsJustInsideAndJustOutsideTheRange) {
    for (int i = 0; i < 500 && !HasFailure(); ++i) {
        CheckAll(EdgeValue(), SmallValue());
        CheckAll(SmallValue(), EdgeValue());
        CheckAll(EdgeValue(), EdgeValue());
        // Products around 2^2239: factors whose bit lengths add up to about 2,240.
        const int bits = std::uniform_int_distribution<int>(1, 2238)(random);
        const mpz_class low = (mpz_class(1) << bits) - std::uniform_int_distribution<int>(-1, 1)(random);
        const mpz_class high =
            (mpz_class(1) << (2239 - bits)) + std::uniform_int_distribution<int>(-1, 1)(random);
        CheckAll(random() & 1 ? mpz_class(-low) : low, high);
    }
}

TEST_F(BigIntegerGmpTest, EveryPairOfLengthsWithLongCarries) {
    // Every length from 1 to 70 words against every other, so each fixed-length path and each way of
    // splitting a product is met, with both signs on either side.
    for (int aWords = 1; aWords <= 70 && !HasFailure(); ++aWords) {
        for (int bWords = 1; bWords <= 70 && !HasFailure(); ++bWords) {
            CheckAll(WithRandomSign(PatternValue(aWords)), WithRandomSign(PatternValue(bWords)));
        }
    }
}

// `words` words of 32 bits: all ones, or ones in only the lower or the upper half (the top word kept
// non-zero), with the sign bit clear at 70 words.
mpz_class Filled(int words, int shape) {
    const int lower = (words + 1) / 2;
    mpz_class value;
    for (int i = words - 1; i >= 0; --i) {
        uint32_t word = shape == 0 || (shape == 1) == (i < lower) ? 0xffffffff : 0;
        if (i == words - 1) word |= 1;
        if (i == 69) word &= 0x7fffffff;
        value = (value << 32) + word;
    }
    return value;
}

TEST_F(BigIntegerGmpTest, ProductsOfFullAndLopsidedFactorsOfEveryPairOfLengths) {
    // Halves that differ either way round, so a split product subtracts or adds the product of their
    // differences, and partial sums of all-ones limbs that carry or borrow across every limb.
    for (int aWords = 1; aWords <= 70 && !HasFailure(); ++aWords) {
        for (int bWords = 1; bWords <= aWords; ++bWords) {
            for (int aShape = 0; aShape < 3; ++aShape) {
                for (int bShape = 0; bShape < 3; ++bShape) {
                    const mpz_class a = Filled(aWords, aShape);
                    const mpz_class b =
                        (aShape + bShape) % 2 == 0 ? Filled(bWords, bShape) : -Filled(bWords, bShape);
                    const BigInteger x = FromMpz(a);
                    const BigInteger y = FromMpz(b);
                    const std::string operands = a.get_str() + " and " + b.get_str();
                    CheckResult(
                        "*", mpz_class(a * b), [&] { return x * y; }, operands);
                    CheckResult(
                        "*", mpz_class(b * a), [&] { return y * x; }, operands);
                }
            }
        }
    }
}

TEST_F(BigIntegerGmpTest, SplitProductsWhoseMiddleTermBorrowsFromTheTopLimbs) {
    // Limbs of 64 bits from the top, 'f' all ones, '0' and '1': factors long enough to be split in
    // halves, where taking the product of the halves' differences borrows from the limbs above the
    // middle term, which random operands seldom meet.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"100ffff0000ffff0", "ffffffff00000f00"},
        {"f000fffff00000f0ff", "f00f00f0000ff0ff"},
        {"ffffffff00f0ff00", "1f0f0f0f000000f0"},
        {"10f0f0f00000000f", "ffffffff0f0f000f"},
    };
    const auto value = [](const std::string& limbs) {
        mpz_class result;
        for (const char limb : limbs)
            result = (result << 64) + (limb == 'f' ? mpz_class(~uint64_t{0}) : limb - '0');
        return result;
    };
    for (const auto& [a, b] : cases) {
        CheckAll(value(a), value(b));
        CheckAll(-value(b), value(a));
    }
}

TEST_F(BigIntegerGmpTest, SumsAndProductsAtTheEndsOfTheRangeForEveryLength) {
    for (int words = 1; words <= 70 && !HasFailure(); ++words) {
        // max - x + (x + d) and min + x - (x - d) for d of -1, 0 and 1: the last values in range and
        // the first ones past them, reached from an operand of this length.
        const mpz_class x = PatternValue(words);
        for (int d = -1; d <= 1; ++d) {
            CheckAll(TWO_TO_2239 - 1 - x, x + d);
            CheckAll(-TWO_TO_2239 + x, -(x + d));
            CheckAll(-TWO_TO_2239 + x, x - d);
        }
        if (words == 70) continue;
        // Factors near 2^k and 2^(2239 - k) for k at this length: products just below 2^2239, at it
        // (in range only when negative) and just above.
        const int bits = 32 * words - 1;
        for (int i = -1; i <= 1; ++i) {
            for (int j = -1; j <= 1; ++j) {
                const mpz_class low = (mpz_class(1) << bits) + i;
                const mpz_class high = (mpz_class(1) << (2239 - bits)) + j;
                CheckAll(low, high);
                CheckAll(-low, high);
                CheckAll(high, -low);
            }
        }
    }
}

TEST_F(BigIntegerGmpTest, QuotientDigitsThatNeedCorrecting) {
    // Dividends and divisors where the first estimate of a quotient word is too large, including
    // the rare case where the trial subtraction goes negative and the divisor is added back.
    constexpr uint64_t TOP = uint64_t{1} << 63;
    const std::vector<std::pair<std::vector<uint64_t>, std::vector<uint64_t>>> cases = {
        {{0, 0xfffffffe, TOP}, {0xffffffff, TOP}},
        {{3, 0, TOP}, {1, 0, TOP >> 2}},
        {{3, 0, 0x8000}, {1, 0, 0x2000}},
        {{0, 0, TOP, TOP - 1}, {1, 0, TOP}},
        {{0, 0xfffffffe, 0, TOP}, {0xffffffff, 0, TOP}},
        {{~uint64_t{0}, ~uint64_t{0}, ~uint64_t{0}}, {~uint64_t{0}, ~uint64_t{0}}},
        {{0, 0, 1}, {1, 1}},
    };
    for (const auto& [dividend, divisor] : cases) {
        CheckAll(FromLimbs(dividend), FromLimbs(divisor));
        CheckAll(-FromLimbs(dividend), FromLimbs(divisor));
    }
}

TEST_F(BigIntegerGmpTest, TextOfPowersOfTenAndTheirNeighbours) {
    // Long numbers are written in parts cut at powers of ten: a part that is all zeros, or one that
    // starts with zeros, must keep every digit.
    mpz_class power = 1;
    for (int digits = 1; digits <= 674 && !HasFailure(); ++digits) {
        power *= 10;
        for (const mpz_class& value :
             {mpz_class(power - 1), power, mpz_class(power + 1), mpz_class(power * 7 + power / 1000 + 3)}) {
            if (!InRange(value)) continue;
            EXPECT_EQ(FromMpz(value).ToString(), value.get_str());
            EXPECT_EQ(FromMpz(-value).ToString(), mpz_class(-value).get_str());
        }
    }
}

TEST_F(BigIntegerGmpTest, QuotientsOfLongDivisorsWhoseLowLimbsDecide) {
    // Long divisors, where the quotient is first worked out without the divisor's low limbs: exact
    // quotients, one below and one above them, and quotients whose limb below the units is all ones
    // or zero, so the approximation must give way to the long division.
    for (int divisorWords = 13; divisorWords <= 40 && !HasFailure(); ++divisorWords) {
        for (int quotientWords = 1; quotientWords + divisorWords <= 70; quotientWords += 3) {
            const mpz_class divisor = PatternValue(divisorWords);
            const mpz_class quotient = PatternValue(quotientWords);
            const mpz_class product = divisor * quotient;
            for (const mpz_class& dividend :
                 {product, mpz_class(product - 1), mpz_class(product + 1), mpz_class(product + divisor - 1),
                  mpz_class(product + divisor), mpz_class(product - divisor + 1)}) {
                if (dividend > 0 && InRange(dividend)) CheckAll(dividend, divisor);
            }
        }
    }
}

}  // namespace
}  // namespace game
