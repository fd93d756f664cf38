/*
 * Turns remaining seconds into short display text. The compact form pads the time, carries it
 * through whole milliseconds into a TimeSpan and joins the nonzero parts, while the one-decimal
 * form leaves its rounding to DisplayedAmount.
 */
#include "game/foundation/displayed_left_time.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "game/foundation/displayed_amount.h"
#include "game/foundation/time_span.h"

namespace game {

std::string DisplayedLeftTime::WithoutSquareBracketsAndWithoutZeros(float timeLeft, bool withSeconds) {
    if (!std::isfinite(timeLeft)) {
        engine::Log::Error("DisplayedLeftTime got a non-finite time (" + std::to_string(timeLeft) +
                           "); showing 0s.");
        return "0s";
    }
    // A quarter second more, to the nearest millisecond: a time just under a whole second shows
    // that second.
    const double milliseconds = std::round((static_cast<double>(timeLeft) + 0.25) * 1000);
    // Compared after the padding: 0.75 s becomes 1000 and shows 0s, 0.8 s becomes 1050 and shows
    // 1s. Negative times end here too.
    if (milliseconds <= 1000) return "0s";
    constexpr int64_t MAX_MILLISECONDS =
        std::numeric_limits<int64_t>::max() / TimeSpan::TICKS_PER_MILLISECOND;
    // A float can lie far beyond the tick range, so the limit is applied before the cast and the
    // multiplication, which could overflow.
    const TimeSpan span(milliseconds >= static_cast<double>(MAX_MILLISECONDS)
                            ? MAX_MILLISECONDS * TimeSpan::TICKS_PER_MILLISECOND
                            : static_cast<int64_t>(milliseconds) * TimeSpan::TICKS_PER_MILLISECOND);
    std::string text;
    const auto part = [&text](int64_t count, char unit) {
        if (count == 0) return;
        text += std::to_string(count);
        text += unit;
    };
    part(span.Days(), 'd');
    part(span.Hours(), 'h');
    part(span.Minutes(), 'm');
    if (withSeconds) part(span.Seconds(), 's');
    return text;
}

std::string DisplayedLeftTime::WithOneDecimalPlace(float time) {
    return DisplayedAmount::WithDecimals(time, 1) + "s";
}

}  // namespace game
