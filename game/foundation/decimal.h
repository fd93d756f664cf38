#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Exact decimal number: a 96-bit mantissa scaled by 10^-scale, scale 0 to 28. Income rates and the
// unpaid fractions of income live here so that 3076 / 10000 stays exactly 0.3076. The scale is part
// of the value's text (1.50 prints "1.50") but not of its identity (1.50 == 1.5). Results that
// leave the 96-bit range throw std::overflow_error; digits past what 96 bits and 28 places hold are
// rounded half to even.
class Decimal {
public:
    static constexpr int MAX_SCALE = 28;

    constexpr Decimal() = default;
    Decimal(int64_t value) noexcept;
    static Decimal FromInt64(int64_t value) noexcept { return Decimal(value); }
    // Invariant text: optional sign, digits, optional "." and digits. Throws std::invalid_argument
    // for anything else and std::overflow_error when the whole part does not fit.
    static Decimal Parse(std::string_view text);
    static std::optional<Decimal> TryParse(std::string_view text);

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    Decimal operator-() const noexcept;
    // As many places as the exact quotient needs, up to 28; throws std::domain_error for 0.
    friend Decimal operator/(const Decimal& a, int64_t divisor);

    friend bool operator==(const Decimal& a, const Decimal& b) noexcept;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept;

    // The whole part, toward zero.
    Decimal Truncate() const noexcept;
    // To the nearest whole number, halves to even (2.5 gives 2, 3.5 gives 4).
    Decimal Round() const noexcept { return Round(0); }
    // To `decimals` places (0 to 28), halves to even; a value with fewer places is unchanged.
    Decimal Round(int decimals) const;
    int Scale() const noexcept { return scale; }
    std::string ToString() const;

private:
    using Mantissa = unsigned __int128;

    // Nothing for malformed text; `overflow` tells the two failures apart.
    static std::optional<Decimal> ParseText(std::string_view text, bool& overflow);
    static Decimal FromParts(Mantissa mantissa, int scale, bool negative) noexcept;
    static Decimal AddSigned(const Decimal& a, const Decimal& b, bool bNegative);
    static int CompareMagnitudes(const Decimal& a, const Decimal& b) noexcept;
    Mantissa GetMantissa() const noexcept { return static_cast<Mantissa>(high) << 64 | low; }

    uint64_t low = 0;
    uint32_t high = 0;
    uint8_t scale = 0;
    bool negative = false;
};

}  // namespace game
