#include "game/persistence/player_rules.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

namespace {

// Truncated toward zero, held at the ends of the range beyond it: only rewards past the 64-bit
// range get there, and for those the fraction means nothing anyway.
int64_t TruncateToInt64(double value) {
    constexpr double LIMIT = 9223372036854775808.0;  // 2^63
    if (std::isnan(value)) return 0;
    if (value >= LIMIT) return std::numeric_limits<int64_t>::max();
    if (value < -LIMIT) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

}  // namespace

ExperienceGain PlayerRules::ScaleExperience(const BigInteger& value, double multiplier,
                                            float fractionalPart) {
    const int64_t whole = TruncateToInt64(multiplier);
    const double carried =
        (multiplier - static_cast<double>(whole)) * static_cast<double>(value.LongValue()) +
        static_cast<double>(fractionalPart);
    int64_t carry = TruncateToInt64(carried);
    float fraction = static_cast<float>(carried - static_cast<double>(carry));
    // A fraction a hair below 1 rounds to 1 as a float: that is a whole point, carried as one, or
    // the stored fraction would be one that loading refuses.
    if (fraction >= 1 && carry < std::numeric_limits<int64_t>::max()) {
        ++carry;
        fraction = 0;
    }
    return {value * BigInteger(whole) + BigInteger(carry), fraction};
}

}  // namespace game
