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
// range -2^2239 .. 2^2239 - 1). Values are immutable. Inside it is sign and magnitude with the count
// of used words, so the amounts of normal play touch a few words and never the heap.
class BigInteger {
public:
    static constexpr int maxLength = 70;

    BigInteger() noexcept : length(0), negative(false) {}
    BigInteger(int32_t value) noexcept : BigInteger(static_cast<int64_t>(value)) {}
    BigInteger(int64_t value) noexcept;
    BigInteger(uint64_t value) noexcept;
    // The byte form of getBytes(): big-endian two's complement, at most 280 bytes.
    explicit BigInteger(std::span<const uint8_t> bytes);
    // Decimal digits with an optional leading "-"; only radix 10 is supported.
    BigInteger(std::string_view text, int radix);

    BigInteger(const BigInteger& other) noexcept;
    BigInteger& operator=(const BigInteger& other) noexcept;

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    // Truncates toward zero.
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b);
    BigInteger operator-() const;

    friend bool operator==(const BigInteger& a, const BigInteger& b) noexcept;
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept;

    std::string ToString() const;
    // The low 64 bits of the two's complement form: exact inside the 64-bit range, wrapping outside.
    int64_t LongValue() const noexcept;
    // Big-endian two's complement cut to the significant bytes: none for zero, no sign byte for
    // positive values, all 280 bytes for negative ones.
    std::vector<uint8_t> getBytes() const;

    // `number` multiplied by itself `power` - 1 times; a power of 0 gives 1.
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
    static BigInteger AddSigned(const BigInteger& a, const BigInteger& b, bool bNegative,
                                const char* message);
    void SetMagnitude(uint64_t magnitude) noexcept;
    void Trim() noexcept;
    void CheckRange(const char* message) const;

    // Used words of the magnitude, least significant first; zero has none. Words past `length` are
    // never read.
    uint32_t length;
    bool negative;
    uint32_t words[maxLength];
};

}  // namespace game
