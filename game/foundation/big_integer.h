#pragma once

#include <compare>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Decimal;

// Raised when a BigInteger operation has no result in range or gets malformed input.
class ArithmeticError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DivideByZeroError : public ArithmeticError {
public:
    using ArithmeticError::ArithmeticError;
};

class OverflowError : public ArithmeticError {
public:
    using ArithmeticError::ArithmeticError;
};

// Every amount, price and reward of the game: a signed integer of 2,240 bits (two's complement
// range -2^2239 .. 2^2239 - 1), 70 words of 32 bits. Values are immutable. Inside it is sign and
// magnitude in 35 limbs of 64 bits with the count of used limbs, so the amounts of normal play touch
// a limb or two and never the heap.
class BigInteger {
public:
    static constexpr int maxLength = 70;
    static constexpr int MAX_LIMBS = maxLength / 2;
    // Values of up to this many limbs fit the compiler's 128-bit integer.
    static constexpr uint32_t WIDE_LIMBS = 2;
    // Limbs 0 to SET_LIMBS - 1 are always set, zero above the length, so values of up to 256 bits
    // (eight words) take fixed paths.
    static constexpr uint32_t SET_LIMBS = 4;

    // Sets only the SET_LIMBS low limbs: clearing all 35 would cost more than most operations.
    BigInteger() noexcept : length(0), negative(false) {
        limbs[0] = 0;
        limbs[1] = 0;
        limbs[2] = 0;
        limbs[3] = 0;
    }
    BigInteger(int32_t value) noexcept : BigInteger(static_cast<int64_t>(value)) {}
    BigInteger(int64_t value) noexcept;
    BigInteger(uint64_t value) noexcept;
    // The byte form of getBytes(): big-endian two's complement, at most 280 bytes.
    explicit BigInteger(std::span<const uint8_t> bytes);
    // Decimal digits with an optional leading "-"; only radix 10 is supported.
    explicit BigInteger(std::string_view text, int radix);

    BigInteger(const BigInteger& other) noexcept;
    BigInteger& operator=(const BigInteger& other) noexcept;

    // Inline, so each call goes straight to the path for the operands' length: no second call for
    // long amounts.
    friend BigInteger operator+(const BigInteger& a, const BigInteger& b) {
        return Add(a, b, b.negative, false);
    }
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b) {
        return Add(a, b, b.length > 0 && !b.negative, true);
    }
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b) {
        const uint32_t length = a.length > b.length ? a.length : b.length;
        if (length <= WIDE_LIMBS) return MultiplyShort(a, b);
        if (length <= SET_LIMBS) return MultiplyMedium(a, b);
        return MultiplyLong(a, b);
    }
    // Truncates toward zero.
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b);
    BigInteger operator-() const;

    // Inline: amounts are compared on every refresh of every pay button.
    friend bool operator==(const BigInteger& a, const BigInteger& b) noexcept {
        return a.negative == b.negative && CompareMagnitudes(a, b) == 0;
    }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept {
        if (a.negative != b.negative)
            return a.negative ? std::strong_ordering::less : std::strong_ordering::greater;
        const int order = CompareMagnitudes(a, b);
        return (a.negative ? -order : order) <=> 0;
    }

    std::string ToString() const;
    // The low 64 bits of the two's complement form: exact inside the 64-bit range, wrapping outside.
    int64_t LongValue() const noexcept;
    // Big-endian two's complement cut to the significant bytes: none for zero, no sign byte for
    // positive values, all 280 bytes for negative ones.
    std::vector<uint8_t> getBytes() const;

    // `number` multiplied by itself `power` - 1 times, in as many steps as the power has bits; a
    // power of 0 gives 1 and a negative one throws std::invalid_argument.
    static BigInteger Pow(const BigInteger& number, int32_t power);
    // number * multiplier truncated toward zero, where the multiplier counts only the decimals of its
    // 15-significant-digit text: a float widened to double carries its binary error into the product.
    static BigInteger Multiply(const BigInteger& number, double multiplier);
    static int GetSignificantNumberOfDecimalPlaces(double amount);
    // Rounds half to even.
    static BigInteger ConvertFromDecimal(const Decimal& amount);
    // Throws std::overflow_error beyond the decimal range.
    static Decimal ConvertToDecimal(const BigInteger& amount);

private:
    // For results whose path writes the length, the sign and at least the SET_LIMBS low limbs itself.
    struct Unfilled {};
    explicit BigInteger(Unfilled) noexcept {}

    // a + b with b's sign given; `subtraction` picks the overflow message.
    static BigInteger Add(const BigInteger& a, const BigInteger& b, bool bNegative, bool subtraction) {
        const uint32_t length = a.length > b.length ? a.length : b.length;
        if (length <= WIDE_LIMBS) return AddShort(a, b, bNegative);
        if (length <= SET_LIMBS) return AddMedium(a, b, bNegative);
        if (a.negative == bNegative) return AddLong(a, b, bNegative, subtraction);
        return SubtractLong(a, b, bNegative);
    }

    static int CompareMagnitudes(const BigInteger& a, const BigInteger& b) noexcept {
        if (a.length != b.length) return a.length < b.length ? -1 : 1;
        if (a.length <= SET_LIMBS) return CompareFour(a.limbs, b.limbs);
        uint32_t i = a.length;
        // Amounts of one length mostly differ in their top limb already.
        if (a.limbs[i - 1] != b.limbs[i - 1]) return a.limbs[i - 1] < b.limbs[i - 1] ? -1 : 1;
        // Then from the top, four limbs at a time while they agree: one branch a block.
        while (i >= 4 && ((a.limbs[i - 1] ^ b.limbs[i - 1]) | (a.limbs[i - 2] ^ b.limbs[i - 2]) |
                          (a.limbs[i - 3] ^ b.limbs[i - 3]) | (a.limbs[i - 4] ^ b.limbs[i - 4])) == 0) {
            i -= 4;
        }
        if (i >= 4) return CompareFour(a.limbs + i - 4, b.limbs + i - 4);
        while (i-- > 0) {
            if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
        }
        return 0;
    }

    // Four limbs as two 128-bit halves, the upper one first.
    static int CompareFour(const unsigned long long* x, const unsigned long long* y) noexcept {
        using Half = unsigned __int128;
        const Half xUpper = Half{x[3]} << 64 | x[2];
        const Half yUpper = Half{y[3]} << 64 | y[2];
        if (xUpper != yUpper) return xUpper < yUpper ? -1 : 1;
        const Half xLower = Half{x[1]} << 64 | x[0];
        const Half yLower = Half{y[1]} << 64 | y[0];
        return xLower < yLower ? -1 : (xLower > yLower ? 1 : 0);
    }
    static BigInteger MultiplyShort(const BigInteger& a, const BigInteger& b) noexcept;
    static BigInteger MultiplyMedium(const BigInteger& a, const BigInteger& b) noexcept;
    static BigInteger MultiplyLong(const BigInteger& a, const BigInteger& b);
    static BigInteger AddShort(const BigInteger& a, const BigInteger& b, bool bNegative) noexcept;
    static BigInteger AddMedium(const BigInteger& a, const BigInteger& b, bool bNegative) noexcept;
    static BigInteger AddLong(const BigInteger& a, const BigInteger& b, bool negative, bool subtraction);
    static BigInteger SubtractLong(const BigInteger& a, const BigInteger& b, bool bNegative) noexcept;
    void CopyLimbs(const BigInteger& other) noexcept;
    void SetMagnitude(uint64_t magnitude) noexcept;
    void Trim() noexcept;
    // Throws OverflowError(message) unless the value lies in the range. Inline: only a full-width
    // magnitude with its top bit set needs the closer look.
    void CheckRange(const char* message) const {
        if (length == MAX_LIMBS && (limbs[MAX_LIMBS - 1] >> 63) != 0) CheckTopBit(message);
    }
    void CheckTopBit(const char* message) const;

    // Used limbs of the magnitude, least significant first; zero has none. The SET_LIMBS low limbs
    // are always set (zero when unused); limbs past them and past `length` are never read. The limb
    // type is the one the carry intrinsics write to, so their results go straight into place.
    uint32_t length;
    bool negative;
    unsigned long long limbs[MAX_LIMBS];
};

}  // namespace game
