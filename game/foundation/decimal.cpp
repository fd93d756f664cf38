/*
 * Implements exact decimal arithmetic by widening 96-bit mantissas to 256 bits, computing there,
 * and rounding back. Addition and comparison first bring both operands to the same number of
 * places with Scaled. Sums, parsed text and rounded-up quotients then pass through Reduce, which
 * drops places until the mantissa fits. Values are assembled by FromParts, which never gives zero
 * a minus sign, and equality and ordering depend on that.
 */
#include "game/foundation/decimal.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace game {

namespace {

using Mantissa = unsigned __int128;

// The largest 96-bit value, which has 29 digits, so not every 29-digit number fits.
constexpr Mantissa MAX_MANTISSA = (Mantissa{1} << 96) - 1;
const char* const OUT_OF_RANGE = "Decimal value out of range.";

// Computed at compile time. The last entry, 10^28, is still below 2^96.
constexpr std::array<Mantissa, Decimal::MAX_SCALE + 1> POWERS_OF_TEN = [] {
    std::array<Mantissa, Decimal::MAX_SCALE + 1> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// A mantissa brought to up to 28 more places, or a long run of parsed digits: 256 bits, least
// significant limb first.
struct Wide {
    std::array<uint64_t, 4> limbs{};

    explicit Wide(Mantissa value)
        : limbs{static_cast<uint64_t>(value), static_cast<uint64_t>(value >> 64), 0, 0} {}

    // True when every bit from 96 upward is zero.
    bool FitsMantissa() const { return limbs[3] == 0 && limbs[2] == 0 && (limbs[1] >> 32) == 0; }
    // Reads the low two limbs only, so FitsMantissa must hold first for the value to be complete.
    Mantissa ToMantissa() const { return static_cast<Mantissa>(limbs[1]) << 64 | limbs[0]; }
    bool IsZero() const { return limbs == std::array<uint64_t, 4>{}; }

    // Only used where the result is known to fit.
    void MultiplyAdd(uint64_t multiplier, uint64_t addend) {
        // A limb times the multiplier plus the carry stays below 2^128, so no step overflows. A
        // carry out of the top limb would be lost.
        Mantissa carry = addend;
        for (auto& limb : limbs) {
            carry += static_cast<Mantissa>(limb) * multiplier;
            limb = static_cast<uint64_t>(carry);
            carry >>= 64;
        }
    }

    // Schoolbook division from the top limb down, leaving the quotient in place and returning the
    // remainder. The running remainder stays below the divisor, so each partial quotient fits 64
    // bits. The divisor must not be 0.
    uint64_t DivideBy(uint64_t divisor) {
        Mantissa remainder = 0;
        for (size_t i = limbs.size(); i-- > 0;) {
            const Mantissa current = remainder << 64 | limbs[i];
            limbs[i] = static_cast<uint64_t>(current / divisor);
            remainder = current % divisor;
        }
        return static_cast<uint64_t>(remainder);
    }

    void Add(const Wide& other) {
        Mantissa carry = 0;
        for (size_t i = 0; i < limbs.size(); ++i) {
            carry += static_cast<Mantissa>(limbs[i]) + other.limbs[i];
            limbs[i] = static_cast<uint64_t>(carry);
            carry >>= 64;
        }
    }

    // Requires *this >= other.
    void Subtract(const Wide& other) {
        uint64_t borrow = 0;
        for (size_t i = 0; i < limbs.size(); ++i) {
            const uint64_t before = limbs[i];
            limbs[i] = before - other.limbs[i] - borrow;
            // Equal limbs also borrow when a borrow is already pending, because the subtraction
            // then wraps below zero.
            borrow = (before < other.limbs[i] || (before == other.limbs[i] && borrow)) ? 1 : 0;
        }
    }

    // Gives -1, 0 or 1, decided by the highest limb that differs.
    int Compare(const Wide& other) const {
        for (size_t i = limbs.size(); i-- > 0;) {
            if (limbs[i] != other.limbs[i]) return limbs[i] < other.limbs[i] ? -1 : 1;
        }
        return 0;
    }
};

// Multiplies by 10^places in steps of at most 10^19, the largest power of ten that fits a 64-bit
// multiplier: 28 places take 10^19 and then 10^9. A 96-bit mantissa times 10^28 stays below 2^190,
// well within Wide.
Wide Scaled(Mantissa mantissa, int places) {
    Wide x(mantissa);
    for (; places > 0; places -= 19) {
        x.MultiplyAdd(static_cast<uint64_t>(POWERS_OF_TEN[std::min(places, 19)]), 0);
    }
    return x;
}

// Drops places from x until it fits the mantissa and has at most 28 of them, rounding half to even.
// `sticky` tells that non-zero digits were already dropped below the ones dropped here. False when
// even the whole part does not fit.
bool Reduce(Wide& x, int& scale, bool sticky) {
    for (;;) {
        uint64_t dropped = 0;
        while ((!x.FitsMantissa() || scale > Decimal::MAX_SCALE) && scale > 0) {
            // The digit dropped last decides the rounding. Earlier ones only matter as "something
            // non-zero lies below", so the previous digit is folded into sticky before it is
            // replaced.
            sticky = sticky || dropped != 0;
            dropped = x.DivideBy(10);
            --scale;
        }
        // No places are left to drop, so the whole part itself is too large.
        if (!x.FitsMantissa()) return false;
        const bool odd = x.limbs[0] & 1;
        // With one place dropped, 25 leaves 2 and a dropped 5: an exact half on an even digit, so
        // it stays 2. 35 goes up to 4. If a non-zero digit was dropped below the 5, 25 would
        // become 3.
        if (dropped < 5 || (dropped == 5 && !sticky && !odd)) return true;
        x.MultiplyAdd(1, 1);
        if (x.FitsMantissa()) return true;
        // Rounding up carried into the 97th bit: drop one more place.
        sticky = false;
    }
}

// Rounds mantissa / 10^places half to even.
Mantissa DivideRounded(Mantissa mantissa, int places) {
    const Mantissa divisor = POWERS_OF_TEN[places];
    Mantissa quotient = mantissa / divisor;
    // Doubling the remainder compares it with one half without fractions. 25 / 10 leaves 5,
    // doubled 10, a tie, and the even quotient 2 stays; 35 / 10 gives 4.
    const Mantissa twiceRemainder = mantissa % divisor * 2;
    if (twiceRemainder > divisor || (twiceRemainder == divisor && (quotient & 1))) ++quotient;
    return quotient;
}

// The loop runs at least once, so zero gives "0". Digits come out lowest first and are reversed at
// the end.
std::string MantissaDigits(Mantissa value) {
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace

// Negating as unsigned also handles the lowest int64_t, whose magnitude 2^63 has no signed
// counterpart.
Decimal::Decimal(int64_t value) noexcept
    : low(value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value)), negative(value < 0) {}

// The mantissa must fit 96 bits and the scale 0 to 28, as the casts would silently cut anything
// larger.
Decimal Decimal::FromParts(Mantissa mantissa, int scale, bool negative) noexcept {
    Decimal d;
    d.low = static_cast<uint64_t>(mantissa);
    d.high = static_cast<uint32_t>(mantissa >> 64);
    d.scale = static_cast<uint8_t>(scale);
    d.negative = negative && mantissa != 0;
    return d;
}

// Collects the digits as one integer and counts in scale those after the point, so "1.50" becomes
// 150 with scale 2. Reduce then fits that to 96 bits and 28 places.
std::optional<Decimal> Decimal::ParseText(std::string_view text, bool& overflow) {
    overflow = false;
    size_t at = 0;
    bool minus = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) minus = text[at++] == '-';
    Wide x(0);
    int scale = 0;
    int significantDigits = 0;
    int digitCount = 0;
    bool sticky = false;
    bool inFraction = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c < '0' || c > '9') {
            // A bad character outranks an overflow noted earlier, so such text is reported as
            // malformed.
            overflow = false;
            return std::nullopt;
        }
        const int digit = c - '0';
        ++digitCount;
        // 76 digits stay below 2^256; past them only the fraction can go on, as rounding input.
        if (significantDigits < 76) {
            x.MultiplyAdd(10, static_cast<uint64_t>(digit));
            // Leading zeros leave x at zero and do not use up the 76 digits, though after the
            // point they still count as places.
            if (!x.IsZero()) ++significantDigits;
            if (inFraction) ++scale;
        } else if (inFraction) {
            sticky = sticky || digit != 0;
        } else {
            overflow = true;
        }
    }
    // Refuses empty text, a lone sign and a lone point. "5." and ".5" pass.
    if (digitCount == 0) return std::nullopt;
    if (overflow || !Reduce(x, scale, sticky)) {
        overflow = true;
        return std::nullopt;
    }
    return FromParts(x.ToMantissa(), scale, minus);
}

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    bool overflow = false;
    return ParseText(text, overflow);
}

Decimal Decimal::Parse(std::string_view text) {
    bool overflow = false;
    const std::optional<Decimal> value = ParseText(text, overflow);
    // Overflow also comes back without a value, so it has to be tested before the malformed case.
    if (overflow) throw std::overflow_error(OUT_OF_RANGE);
    if (!value) throw std::invalid_argument("Not a decimal number: \"" + std::string(text) + "\"");
    return *value;
}

Decimal Decimal::AddSigned(const Decimal& a, const Decimal& b, bool bNegative) {
    int resultScale = std::max(a.scale, b.scale);
    Wide x = Scaled(a.GetMantissa(), resultScale - a.scale);
    Wide y = Scaled(b.GetMantissa(), resultScale - b.scale);
    bool resultNegative = a.negative;
    if (a.negative == bNegative) {
        x.Add(y);
    } else if (x.Compare(y) >= 0) {
        x.Subtract(y);
    } else {
        y.Subtract(x);
        x = y;
        resultNegative = bNegative;
    }
    if (!Reduce(x, resultScale, false)) throw std::overflow_error(OUT_OF_RANGE);
    return FromParts(x.ToMantissa(), resultScale, resultNegative);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return Decimal::AddSigned(a, b, b.negative);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return Decimal::AddSigned(a, b, !b.negative);
}

Decimal Decimal::operator-() const noexcept {
    return FromParts(GetMantissa(), scale, !negative);
}

Decimal operator/(const Decimal& a, int64_t divisor) {
    if (divisor == 0) throw std::domain_error("Division by zero.");
    // Unsigned negation keeps the lowest int64_t usable as a divisor.
    const uint64_t d = divisor < 0 ? 0 - static_cast<uint64_t>(divisor) : static_cast<uint64_t>(divisor);
    const Mantissa mantissa = a.GetMantissa();
    Mantissa quotient = mantissa / d;
    Mantissa remainder = mantissa % d;
    int scale = a.scale;
    // Long division one place at a time while places and mantissa bits last.
    while (remainder != 0 && scale < Decimal::MAX_SCALE) {
        const Mantissa shifted = remainder * 10;
        const Mantissa next = quotient * 10 + shifted / d;
        // Stops before the mantissa outgrows 96 bits. The remainder is still that of the kept
        // quotient, so the rounding below stays correct. For 1 / 8 the quotient goes 0, 1, 12, 125
        // and the remainder reaches 0 at scale 3, giving 0.125.
        if (next > MAX_MANTISSA) break;
        quotient = next;
        remainder = shifted % d;
        ++scale;
    }
    Wide x(quotient);
    const Mantissa twiceRemainder = remainder * 2;
    if (twiceRemainder > d || (twiceRemainder == d && (quotient & 1))) {
        x.MultiplyAdd(1, 1);
        Reduce(x, scale, false);  // at most 2^96 here, which needs one place less and always has it
    }
    return Decimal::FromParts(x.ToMantissa(), scale, a.negative != (divisor < 0));
}

int Decimal::CompareMagnitudes(const Decimal& a, const Decimal& b) noexcept {
    const int common = std::max(a.scale, b.scale);
    // Bringing both to the same places makes 1.50 and 1.5 compare as 150 and 150.
    return Scaled(a.GetMantissa(), common - a.scale).Compare(Scaled(b.GetMantissa(), common - b.scale));
}

bool operator==(const Decimal& a, const Decimal& b) noexcept {
    return a.negative == b.negative && Decimal::CompareMagnitudes(a, b) == 0;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
    if (a.negative != b.negative)
        return a.negative ? std::strong_ordering::less : std::strong_ordering::greater;
    const int order = Decimal::CompareMagnitudes(a, b);
    // Among negative values the larger magnitude is the smaller number, hence the flipped order.
    return (a.negative ? -order : order) <=> 0;
}

Decimal Decimal::Truncate() const noexcept {
    // Works on the magnitude, so it cuts toward zero on both sides: -1.99 gives -1, and -0.5 gives
    // a plain 0.
    return FromParts(GetMantissa() / POWERS_OF_TEN[scale], 0, negative);
}

Decimal Decimal::Round(int decimals) const {
    if (decimals < 0 || decimals > MAX_SCALE)
        throw std::out_of_range("Rounding places must lie between 0 and 28.");
    if (decimals >= scale) return *this;
    return FromParts(DivideRounded(GetMantissa(), scale - decimals), decimals, negative);
}

std::string Decimal::ToString() const {
    std::string digits = MantissaDigits(GetMantissa());
    if (scale > 0) {
        // Pads so that at least one digit stands before the point: mantissa 5 at scale 3 becomes
        // "0005" and then "0.005".
        if (digits.size() <= size_t{scale}) digits.insert(0, size_t{scale} + 1 - digits.size(), '0');
        digits.insert(digits.size() - scale, 1, '.');
    }
    if (negative) digits.insert(0, 1, '-');
    return digits;
}

}  // namespace game
