#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/foundation/time_span.h"

namespace game {

// Whether a date-time is known to be UTC. Only the ISO text shows it (a final "Z"); comparisons
// and differences look at the ticks alone.
enum class DateTimeKind { Unspecified = 0, Utc = 1 };

// A point of the proleptic Gregorian calendar in ticks of 100 ns from 0001-01-01 00:00:00 up to
// 9999-12-31 23:59:59.9999999. The default value is MIN_VALUE, "never" for the game's timers.
class DateTime {
public:
    static const DateTime MIN_VALUE;
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    // Throws std::out_of_range for ticks outside 0 .. MAX_TICKS.
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks(ticks), kind(kind) {
        if (ticks < 0 || ticks > MAX_TICKS) throw std::out_of_range("Ticks lie outside the calendar.");
    }

    // The one wall clock, engine::Clock::UtcNow(), as a UTC date-time.
    static DateTime UtcNow();
    static DateTime FromTimePoint(std::chrono::system_clock::time_point time);

    constexpr int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }

    // To the tick, the fraction truncated toward zero. A result outside the calendar (or NaN) is
    // bad data: it is logged and the nearest end of the calendar (or the unchanged value) returned.
    DateTime AddSeconds(double seconds) const;
    DateTime AddHours(double hours) const;

    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.ticks - b.ticks); }
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks <=> b.ticks;
    }

    // "MM/dd/yyyy HH:mm:ss", the fraction of a second dropped; parsed back as Unspecified.
    std::string ToGeneralString() const;
    static std::optional<DateTime> ParseGeneral(std::string_view text);
    // "yyyy-MM-ddTHH:mm:ss", then "." and up to seven fraction digits without trailing zeros when
    // there is a fraction, then "Z" for UTC. Parsing accepts 1 to 7 fraction digits, with or
    // without the "Z" (which gives back the kind).
    std::string ToIsoString() const;
    static std::optional<DateTime> ParseIso(std::string_view text);

private:
    DateTime AddUnits(double units, int64_t ticksPerUnit, const char* operation) const;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MIN_VALUE{};

}  // namespace game
