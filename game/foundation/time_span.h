#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// A signed length of time in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 1'000 * TICKS_PER_MILLISECOND;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    explicit constexpr TimeSpan(int64_t ticks) : ticks(ticks) {}
    // To the tick, truncated toward zero. NaN and lengths past the tick range are bad data: they are
    // logged and give zero or the nearest end of the range.
    static TimeSpan FromSeconds(double seconds);

    constexpr int64_t Ticks() const { return ticks; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TICKS_PER_SECOND; }
    // The whole seconds, halves to even; 0 for a span that is not ahead (a clock set back) and for
    // one that does not fit an int.
    int32_t WholeSecondsOrZero() const;
    // The whole days and the hours, minutes and seconds within the day, each with the span's sign.
    constexpr int64_t Days() const { return ticks / TICKS_PER_DAY; }
    constexpr int Hours() const { return static_cast<int>(ticks / TICKS_PER_HOUR % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TICKS_PER_MINUTE % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TICKS_PER_SECOND % 60); }

    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;
    friend constexpr std::strong_ordering operator<=>(TimeSpan a, TimeSpan b) = default;

    // "[-][d.]hh:mm:ss[.fffffff]": the days only when there are any, all seven fraction digits only
    // when the span has a fraction of a second.
    std::string ToString() const;
    // The form above; one-digit hours and one to seven fraction digits are accepted too.
    static std::optional<TimeSpan> Parse(std::string_view text);

private:
    int64_t ticks = 0;
};

}  // namespace game
