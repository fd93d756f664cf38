/*
 * Works out a power-up's texts and checks a stored run from its arguments alone, giving a reason
 * as text when the record cannot run on.
 */
#include "game/boosts/power_up_rules.h"

#include <cmath>

#include "game/foundation/displayed_amount.h"

namespace game {

std::string PowerUpRules::GetDescription(std::string_view description, int32_t multiplier) {
    const std::string value = std::to_string(multiplier);
    std::string text;
    size_t from = 0;
    for (size_t at = description.find(multiplierString); at != std::string_view::npos;
         at = description.find(multiplierString, from)) {
        text.append(description.substr(from, at - from)).append(value);
        from = at + multiplierString.size();
    }
    text.append(description.substr(from));
    return text;
}

std::string PowerUpRules::GetTakeText(float amount, bool inSeconds) {
    const auto whole = static_cast<int64_t>(std::nearbyint(amount));  // halves to even
    std::string text = std::to_string(whole);
    if (inSeconds) text += DisplayedAmount::GetSmallerLetter("s");
    return text;
}

std::optional<std::string> PowerUpRules::FindDamage(const PowerUpsData& data, double longestBoost) {
    const double left = data.timeLeft;
    // Must come first: NaN fails both comparisons below and would pass as a valid run of a timed
    // kind.
    if (!std::isfinite(left)) return "the time left is not a number of seconds";
    // Nothing is left to run, so the type is not checked; a finished run is stored without one.
    if (left <= 0) return std::nullopt;
    const std::string seconds = std::to_string(left) + " s";
    if (!data.lastType) return "a time left of " + seconds + " belongs to no power-up";
    if (*data.lastType == PowerUpType::SuperBlocks) return "super blocks do not run for a time";
    if (left > longestBoost) {
        return "the time left of " + seconds + " is longer than the longest power-up, " +
               std::to_string(longestBoost) + " s";
    }
    return std::nullopt;
}

}  // namespace game
