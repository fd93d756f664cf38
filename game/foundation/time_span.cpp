/*
 * Converts spans to and from seconds and text. ToString and Parse share one layout and work on an
 * unsigned magnitude with the sign kept apart, so the lowest tick count, which has no positive
 * signed counterpart, survives both. FromSeconds logs a bad number and substitutes a value,
 * whereas Parse returns nullopt without logging.
 */
#include "game/foundation/time_span.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/log.h"
#include "game/foundation/digits.h"

namespace game {

namespace {

constexpr uint64_t MAX_DAYS = std::numeric_limits<int64_t>::max() / TimeSpan::TICKS_PER_DAY;

}  // namespace

int32_t TimeSpan::WholeSecondsOrZero() const {
    // nearbyint rounds halves to even in the default rounding mode.
    const double seconds = std::nearbyint(TotalSeconds());
    // A span can hold far more seconds than an int32_t, so the range is checked before the cast.
    if (!(seconds > 0 && seconds <= std::numeric_limits<int32_t>::max())) return 0;
    return static_cast<int32_t>(seconds);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    const double ticks = std::trunc(seconds * TICKS_PER_SECOND);
    // Tested first because NaN fails both range comparisons below and would reach the integer
    // cast, which is undefined for it.
    if (std::isnan(ticks)) {
        engine::Log::Error("TimeSpan::FromSeconds got NaN seconds; using zero.");
        return TimeSpan();
    }
    // 2^63 is the first double past the largest tick count.
    if (ticks >= 0x1p63 || ticks < -0x1p63) {
        engine::Log::Error("TimeSpan::FromSeconds got " + std::to_string(seconds) +
                           " seconds, beyond what a span holds; using the nearest end.");
        return TimeSpan(ticks > 0 ? std::numeric_limits<int64_t>::max()
                                  : std::numeric_limits<int64_t>::min());
    }
    return TimeSpan(static_cast<int64_t>(ticks));
}

std::string TimeSpan::ToString() const {
    // Subtracting in unsigned arithmetic gives 2^63 for the lowest tick count, where a signed
    // negation would overflow.
    const uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    const uint64_t days = magnitude / TICKS_PER_DAY;
    const uint64_t inDay = magnitude % TICKS_PER_DAY;
    const uint64_t fraction = magnitude % TICKS_PER_SECOND;
    // The longest text, with sign, eight-digit days and fraction, takes 26 characters, so nothing
    // is cut off and `used` stays within the buffer.
    char text[48];
    int used = std::snprintf(text, sizeof text, "%s", ticks < 0 ? "-" : "");
    if (days > 0)
        used +=
            std::snprintf(text + used, sizeof text - used, "%llu.", static_cast<unsigned long long>(days));
    used += std::snprintf(text + used, sizeof text - used, "%02llu:%02llu:%02llu",
                          static_cast<unsigned long long>(inDay / TICKS_PER_HOUR),
                          static_cast<unsigned long long>(inDay / TICKS_PER_MINUTE % 60),
                          static_cast<unsigned long long>(inDay / TICKS_PER_SECOND % 60));
    if (fraction > 0)
        std::snprintf(text + used, sizeof text - used, ".%07llu", static_cast<unsigned long long>(fraction));
    return text;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    size_t at = 0;
    const bool minus = !text.empty() && text[0] == '-';
    if (minus) ++at;
    uint64_t days = 0;
    size_t digits = Digits::Count(text, at);
    // The first run of digits is days if a dot follows, otherwise hours: "1.02:03:04" has one day,
    // "02:03:04" none.
    if (at + digits < text.size() && text[at + digits] == '.') {
        if (digits == 0 || digits > 8 || !Digits::Read(text, at, digits, days) || days > MAX_DAYS)
            return std::nullopt;
        at += digits + 1;
        digits = Digits::Count(text, at);
    }
    uint64_t hours = 0;
    uint64_t minutes = 0;
    uint64_t seconds = 0;
    if (digits < 1 || digits > 2 || !Digits::Read(text, at, digits, hours) || hours > 23) return std::nullopt;
    at += digits;
    if (at >= text.size() || text[at] != ':' || !Digits::Read(text, at + 1, 2, minutes) || minutes > 59) {
        return std::nullopt;
    }
    at += 3;
    if (at >= text.size() || text[at] != ':' || !Digits::Read(text, at + 1, 2, seconds) || seconds > 59) {
        return std::nullopt;
    }
    at += 3;
    uint64_t fraction = 0;
    if (at < text.size()) {
        digits = Digits::Count(text, at + 1);
        // The fraction must reach the end of the text, so trailing characters are refused.
        if (text[at] != '.' || digits < 1 || digits > 7 || at + 1 + digits != text.size())
            return std::nullopt;
        Digits::Read(text, at + 1, digits, fraction);
        // Scales the digits to ticks: ".5" reads as 5 and is multiplied by ten six times, giving
        // 5,000,000 ticks, half a second.
        for (size_t i = digits; i < 7; ++i) fraction *= 10;
    }
    // With at most MAX_DAYS the sum stays below 2^64, so only the signed range needs a check.
    const uint64_t magnitude = days * TICKS_PER_DAY + hours * TICKS_PER_HOUR + minutes * TICKS_PER_MINUTE +
                               seconds * TICKS_PER_SECOND + fraction;
    // The negative side reaches one tick further, to 2^63.
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (minus ? 1 : 0);
    if (magnitude > limit) return std::nullopt;
    // The unsigned negation wraps, so a magnitude of 2^63 converts to the lowest int64_t without
    // signed overflow.
    return TimeSpan(minus ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude));
}

}  // namespace game
