/*
 * Shortens amounts for display, cutting large ones to a few leading digits followed by a letter
 * suffix or a power of ten in smaller type. The integer and float overloads of Get feed the
 * BigInteger one, except that small or non-finite floats go to WithDecimals. A single notation
 * setting, shared by every caller, picks the form for amounts from 1000 up.
 */
#include "game/foundation/displayed_amount.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/foundation/big_integer.h"

namespace game {

namespace {

// Read on each call of Get, so a change affects texts made afterwards, not those already built.
NumberNotation currentNotation = NumberNotation::Letters;

// "1234567" becomes 1.23 and the power 6: what is dropped is dropped, never rounded up, so the
// text never shows more than the player has.
std::string Scientific(const std::string& digits) {
    std::string text(1, digits[0]);
    // Searches back from the third digit, so at most two decimals remain and trailing zeros
    // vanish: "1200000" gives 1.2 and "1000000" gives 1. The first digit is never 0, so the search
    // succeeds. At least three digits are needed, which Get ensures.
    const size_t fractionEnd = digits.find_last_not_of('0', 2);
    if (fractionEnd > 0) {
        text += '.';
        text.append(digits, 1, fractionEnd);
    }
    return text + DisplayedAmount::GetSmallerLetter("e" + std::to_string(digits.size() - 1));
}

}  // namespace

void DisplayedAmount::SetNotation(NumberNotation notation) {
    currentNotation = notation;
}

NumberNotation DisplayedAmount::notation() {
    return currentNotation;
}

std::string DisplayedAmount::Get(const BigInteger& amount) {
    std::string digits = amount.ToString();
    // Negative amounts also leave here, as plain digits in full.
    if (amount < BigInteger(1000)) return digits;
    if (currentNotation == NumberNotation::Scientific) return Scientific(digits);
    // The leading group is read off the digits: the same as dividing by 10^(g - 3), without the
    // powers of ten.
    const size_t group = (digits.size() + 2) / 3 * 3;
    // One to three digits stay in front. "12345" has 5 digits, group 6 and a head of 2, giving
    // "12" and "K"; "1234" has a head of 1 and gives "1.2" and "K".
    const size_t headLength = digits.size() + 3 - group;
    // Must be read before the resize, which may cut it off.
    const char next = digits[1];
    digits.resize(headLength);
    if (headLength == 1 && next != '0') {
        digits += '.';
        digits += next;
    }
    // Group 6 is index 0, "K"; group 9 is "M" and group 12 is "aa".
    return digits + GetSmallerLetter(SuffixList()[group / 3 - 2]);
}

std::string DisplayedAmount::Get(int32_t amount) {
    return Get(BigInteger(amount));
}

std::string DisplayedAmount::Get(float amount) {
    if (!std::isfinite(amount) || amount < 1) return WithDecimals(amount, 2);
    if (amount < 10) return WithDecimals(amount, 1);
    const double rounded = std::nearbyint(static_cast<double>(amount));  // halves to even
    // Rounding comes before shortening, so 999.6 becomes 1000 and shows as 1 with "K".
    if (rounded < 0x1p64) return Get(BigInteger(static_cast<uint64_t>(rounded)));
    // Past 2^64 a float is whole anyway: show its exact value rather than give up.
    int exponent = 0;
    const double fraction = std::frexp(rounded, &exponent);
    // A float has 24 significant bits, so scaling the fraction by 2^24 gives a whole number. For
    // 2^64 the fraction is 0.5 and the exponent 65, giving 2^23 times 2^41.
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 24));
    return Get(BigInteger(mantissa) * BigInteger::Pow(BigInteger(2), exponent - 24));
}

std::string DisplayedAmount::GetSmallerLetter(std::string_view text) {
    std::string tagged = "<size=" + std::to_string(lettersSizeInPercent) + "%>";
    tagged += text;
    tagged += "</size>";
    return tagged;
}

const std::vector<std::string>& DisplayedAmount::SuffixList() {
    // Built on first use and kept for the rest of the run, so the returned reference stays valid.
    // After "K" and "M" come "aa", "ab" and so on to "zz".
    static const std::vector<std::string> suffixList = [] {
        std::vector<std::string> list{"K", "M"};
        for (char first = 'a'; first <= 'z'; ++first) {
            for (char second = 'a'; second <= 'z'; ++second) list.push_back({first, second});
        }
        return list;
    }();
    return suffixList;
}

std::string DisplayedAmount::WithDecimals(float value, int decimals) {
    if (decimals < 0) throw std::invalid_argument("Decimal places cannot be negative.");
    if (!std::isfinite(value)) {
        engine::Log::Error("DisplayedAmount got a non-finite value (" + std::to_string(value) +
                           "); showing 0.");
        value = 0;
    }
    // Seven significant digits, as the float's own text has them: "-d.dddddde±XX".
    char text[32];
    std::snprintf(text, sizeof text, "%.6e", static_cast<double>(value));
    const bool minus = text[0] == '-';
    const char* mantissa = text + (minus ? 1 : 0);
    // The fixed layout puts the first digit at 0, six more from 2 and the exponent's sign at 9,
    // which is where the next line starts reading.
    const std::string significant = std::string(1, mantissa[0]) + std::string(mantissa + 2, 6);
    const int exponent = static_cast<int>(std::strtol(mantissa + 9, nullptr, 10));

    // The digits of value * 10^decimals, rounded on the first digit dropped.
    const int kept = exponent + decimals + 1;
    std::string scaled = "0";
    if (kept >= static_cast<int>(significant.size())) {
        scaled = significant + std::string(kept - significant.size(), '0');
    } else if (kept >= 0) {
        // The extra leading 0 gives a carry somewhere to go. 9.96 with one decimal keeps "099",
        // the dropped 6 rounds it to "100", and the text is "10.0". With nothing kept, the first
        // digit alone decides: 0.007 with two decimals gives "0.01".
        scaled = "0" + significant.substr(0, kept);
        if (significant[kept] >= '5') {
            size_t at = scaled.size();
            while (scaled[--at] == '9') scaled[at] = '0';
            ++scaled[at];
        }
    }
    const size_t firstDigit = scaled.find_first_not_of('0');
    // Removes leading zeros but keeps one digit when all are zero.
    scaled.erase(0, std::min(firstDigit, scaled.size() - 1));
    if (scaled.size() <= static_cast<size_t>(decimals)) scaled.insert(0, decimals + 1 - scaled.size(), '0');
    if (decimals > 0) scaled.insert(scaled.size() - decimals, 1, '.');
    // A negative value that rounds to zero loses its minus, so -0.001 with two decimals shows
    // "0.00".
    if (minus && firstDigit != std::string::npos) scaled.insert(0, 1, '-');
    return scaled;
}

}  // namespace game
