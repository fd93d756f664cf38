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

    // Sets only the four low limbs: clearing all 35 would cost more than most operations.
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

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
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

    // `number` multiplied by itself `power` - 1 times; a power of 0 gives 1 and a negative one throws
    // std::invalid_argument.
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
    static int CompareMagnitudes(const BigInteger& a, const BigInteger& b) noexcept {
        if (a.length != b.length) return a.length < b.length ? -1 : 1;
        for (uint32_t i = a.length; i-- > 0;) {
            if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
        }
        return 0;
    }
    static BigInteger MultiplyShort(const BigInteger& a, const BigInteger& b) noexcept;
    static BigInteger MultiplyMedium(const BigInteger& a, const BigInteger& b) noexcept;
    static BigInteger MultiplyLong(const BigInteger& a, const BigInteger& b);
    static BigInteger AddShort(const BigInteger& a, const BigInteger& b, bool bNegative) noexcept;
    static BigInteger AddMedium(const BigInteger& a, const BigInteger& b, bool bNegative) noexcept;
    static BigInteger AddSigned(const BigInteger& a, const BigInteger& b, bool bNegative,
                                const char* message);
    void CopyLimbs(const BigInteger& other) noexcept;
    void SetMagnitude(uint64_t magnitude) noexcept;
    void Trim() noexcept;
    // Throws OverflowError(message) unless the value lies in the range. Inline: only a full-width
    // magnitude with its top bit set needs the closer look.
    void CheckRange(const char* message) const {
        if (length == MAX_LIMBS && (limbs[MAX_LIMBS - 1] >> 63) != 0) CheckTopBit(message);
    }
    void CheckTopBit(const char* message) const;

    // Used limbs of the magnitude, least significant first; zero has none. Limbs 0 to 3 are always
    // set (zero when unused), so values of up to 256 bits take fixed paths; limbs past them and past
    // `length` are never read. The limb type is the one the carry intrinsics write to, so their
    // results go straight into place.
    uint32_t length;
    bool negative;
    unsigned long long limbs[MAX_LIMBS];
};

}  // namespace game
