/*
 * Checks a date and time value counted in ticks of 100 nanoseconds from 0001-01-01, together with
 * its kind. Tests take it through two text forms, strict parsing, the engine clock, and arithmetic
 * that stays on the calendar. Equality ignores the kind, so tests that care about it compare it
 * separately. Two tests touch engine services: one swaps the clock and puts it back, the other
 * captures the log to count errors.
 */
#include "game/foundation/date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace game {
namespace {

constexpr int64_t SECOND = TimeSpan::TICKS_PER_SECOND;
// 2000-01-01T00:00:00 in ticks from 0001-01-01.
constexpr int64_t Y2K = 630'822'816'000'000'000;

// Builds expected values from text. Bad text fails the test but still yields MIN_VALUE, so the
// remaining checks can run.
DateTime Iso(const char* text) {
    const std::optional<DateTime> value = DateTime::ParseIso(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(DateTime::MIN_VALUE);
}

TEST(DateTimeTest, IsoTextRoundTrips) {
    struct Case {
        int64_t ticks;
        DateTimeKind kind;
        const char* text;
    };
    // A fraction is written without trailing zeros and left out when zero: 1234500 ticks are
    // .12345 s. Only Utc values end in Z. Day 59 after January 1 is February 29, since 31 + 28 =
    // 59 and 2000 is a leap year.
    const std::vector<Case> cases = {
        {0, DateTimeKind::Unspecified, "0001-01-01T00:00:00"},
        {Y2K, DateTimeKind::Utc, "2000-01-01T00:00:00Z"},
        {Y2K + SECOND / 2, DateTimeKind::Utc, "2000-01-01T00:00:00.5Z"},
        {Y2K - 1, DateTimeKind::Unspecified, "1999-12-31T23:59:59.9999999"},
        {Y2K + 59 * TimeSpan::TICKS_PER_DAY + 1234500, DateTimeKind::Utc, "2000-02-29T00:00:00.12345Z"},
        {DateTime::MAX_TICKS, DateTimeKind::Utc, "9999-12-31T23:59:59.9999999Z"},
    };
    for (const Case& c : cases) {
        const DateTime value(c.ticks, c.kind);
        EXPECT_EQ(value.ToIsoString(), c.text);
        const std::optional<DateTime> parsed = DateTime::ParseIso(c.text);
        // Stops the test here on a failed parse, because the next lines dereference the optional.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.ticks) << c.text;
        // Needs its own check, as comparing two DateTime values would not notice a wrong kind.
        EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
    }
    EXPECT_EQ(DateTime::MIN_VALUE.ToIsoString(), "0001-01-01T00:00:00");
}

TEST(DateTimeTest, GeneralTextRoundTripsToTheSecond) {
    const std::vector<std::pair<DateTime, std::string>> cases = {
        {DateTime::MIN_VALUE, "01/01/0001 00:00:00"},
        {Iso("2024-02-29T13:05:09"), "02/29/2024 13:05:09"},
        {Iso("2026-12-23T09:20:24Z"), "12/23/2026 09:20:24"},
        {Iso("9999-12-31T23:59:59"), "12/31/9999 23:59:59"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(value.ToGeneralString(), text);
        // The general form carries no kind, so for the Utc row this holds only because equality
        // looks at the ticks alone.
        EXPECT_EQ(DateTime::ParseGeneral(text), value) << text;
    }
    // The general form has no fraction of a second.
    EXPECT_EQ(Iso("2026-12-23T09:20:24.75Z").ToGeneralString(), "12/23/2026 09:20:24");
}

TEST(DateTimeTest, ParsingRefusesMalformedOrImpossibleDates) {
    // Parsing returns nullopt instead of throwing. Fields have fixed widths, a fraction has one to
    // seven digits, and a numeric offset such as +02:00 is not accepted. February 29 is refused
    // for 2023, which is not a leap year.
    for (const char* text :
         {"", "2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-00-10T00:00:00", "2024-01-01 00:00:00",
          "2024-01-01T24:00:00", "2024-01-01T00:60:00", "2024-01-01T00:00:00.",
          "2024-01-01T00:00:00.12345678", "2024-01-01T00:00:00ZZ", "2024-01-01T0:00:00",
          "0000-01-01T00:00:00", "+024-01-01T00:00:00", "2024-01-01T-1:00:00", "2024-01-01T1.00:00:00",
          "2024-01-01T00:00:00+02:00", "2024-1-01T00:00:00"}) {
        EXPECT_EQ(DateTime::ParseIso(text), std::nullopt) << '"' << text << '"';
    }
    for (const char* text :
         {"", "1/1/2024 00:00:00", "13/01/2024 00:00:00", "02/30/2024 00:00:00", "01/01/2024 00:00:00.5",
          "01/01/2024T00:00:00", "01/01/2024 24:00:00", "01-01-2024 00:00:00", "01/01/0000 00:00:00"}) {
        EXPECT_EQ(DateTime::ParseGeneral(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(DateTimeTest, NowComesFromTheEngineClock) {
    // The extra 250 ns are 2.5 ticks. The expected fraction .0000002 shows that the half tick is
    // dropped.
    engine::Clock::UseVirtual(std::chrono::system_clock::time_point{} + std::chrono::hours(24) +
                              std::chrono::nanoseconds(250));
    const DateTime now = DateTime::UtcNow();
    // The clock is shared by the whole process, so it is restored before the checks, and later
    // tests see real time again.
    engine::Clock::UseSystem();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(now.ToIsoString(), "1970-01-02T00:00:00.0000002Z");
}

TEST(DateTimeTest, AddsSecondsAndHoursToTheTick) {
    const DateTime y2k(Y2K, DateTimeKind::Utc);
    EXPECT_EQ(y2k.AddSeconds(1.5).Ticks(), Y2K + 15 * SECOND / 10);
    // This is minus half a tick, which must leave the value unchanged rather than step back to
    // 1999.
    EXPECT_EQ(y2k.AddSeconds(-0.00000005).Ticks(), Y2K);
    EXPECT_EQ(y2k.AddHours(-1).ToIsoString(), "1999-12-31T23:00:00Z");
    // 2000 has 366 days, so this lands exactly on the next New Year.
    EXPECT_EQ(y2k.AddHours(24 * 366).ToIsoString(), "2001-01-01T00:00:00Z");
    EXPECT_DOUBLE_EQ((y2k.AddSeconds(90.25) - y2k).TotalSeconds(), 90.25);
    EXPECT_DOUBLE_EQ((DateTime::MIN_VALUE - y2k).TotalSeconds(), -Y2K / 1e7);
    // Kinds do not take part in comparisons.
    EXPECT_EQ(DateTime(Y2K, DateTimeKind::Utc), DateTime(Y2K, DateTimeKind::Unspecified));
    EXPECT_LT(DateTime::MIN_VALUE, y2k);
}

TEST(DateTimeTest, ResultsOffTheCalendarAreLoggedAndBounded) {
    // Has to exist before the first calculation, because the count at the end covers what is
    // logged from here on.
    engine::LogCapture log;
    const DateTime y2k(Y2K, DateTimeKind::Utc);
    // Results past either end stop at that end and keep their kind. NaN has no direction, so the
    // value stays as it was.
    EXPECT_EQ(DateTime::MIN_VALUE.AddSeconds(-1), DateTime::MIN_VALUE);
    EXPECT_EQ(y2k.AddSeconds(1e300).Ticks(), DateTime::MAX_TICKS);
    EXPECT_EQ(y2k.AddHours(-std::numeric_limits<double>::infinity()).Ticks(), 0);
    EXPECT_EQ(y2k.AddSeconds(std::nan("")), y2k);
    EXPECT_EQ(y2k.AddSeconds(1e300).Kind(), DateTimeKind::Utc);
    // One error for each of the five calculations above, including the repeated one that checks
    // the kind.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5u);
    // The constructor throws for ticks off the calendar, where the arithmetic would log and clamp.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MAX_TICKS + 1), std::out_of_range);
}

}  // namespace
}  // namespace game
