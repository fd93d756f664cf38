/*
 * Converts between 100 ns tick counts and calendar text, and moves a date-time by seconds or hours
 * without leaving the calendar. Printing goes through Split, which breaks ticks into fields.
 * Parsing goes the other way: each parser checks the fixed positions of its own form and hands the
 * numbers to Combine, which validates them and builds the ticks. Malformed text yields an empty
 * optional, while bad arithmetic input is logged and still yields a usable value.
 */
#include "game/foundation/date_time.h"

#include <cmath>
#include <cstdio>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/foundation/digits.h"

namespace game {

namespace {

namespace chrono = std::chrono;

// The system clock counts from 1970-01-01, 719,162 days after 0001-01-01.
constexpr int64_t UNIX_EPOCH_DAYS = 719'162;
using TickDuration = chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// The month and day stay unsigned and the rest of the clock 64-bit, which is why the printing code
// casts to long long for "%lld".
struct Fields {
    int year;
    unsigned month;
    unsigned day;
    int64_t hour;
    int64_t minute;
    int64_t second;
    int64_t fraction;
};

// Relies on ticks never being negative, as the DateTime constructor ensures, so that / and % split
// at midnight. Tick 0 becomes day -719,162 of the system calendar, which is 0001-01-01.
Fields Split(int64_t ticks) {
    const chrono::year_month_day date{
        chrono::sys_days{chrono::days{ticks / TimeSpan::TICKS_PER_DAY - UNIX_EPOCH_DAYS}}};
    const int64_t inDay = ticks % TimeSpan::TICKS_PER_DAY;
    return {static_cast<int>(date.year()),           static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()),       inDay / TimeSpan::TICKS_PER_HOUR,
            inDay / TimeSpan::TICKS_PER_MINUTE % 60, inDay / TimeSpan::TICKS_PER_SECOND % 60,
            inDay % TimeSpan::TICKS_PER_SECOND};
}

// Leaves value untouched on failure. The fields read here have at most four digits, so narrowing
// to unsigned loses nothing.
bool ReadField(std::string_view text, size_t at, size_t count, unsigned& value) {
    uint64_t digits = 0;
    if (!Digits::Read(text, at, count, digits)) return false;
    value = static_cast<unsigned>(digits);
    return true;
}

// A calendar day plus a time of day "HH:mm:ss[.f]" (the span form, held to two-digit hours with no
// sign or days).
std::optional<DateTime> Combine(unsigned year, unsigned month, unsigned day, std::string_view time,
                                DateTimeKind kind) {
    // The length test must come first, since it keeps time[2] within the text.
    if (time.size() < 8 || Digits::Count(time, 0) != 2 || time[2] != ':') return std::nullopt;
    const std::optional<TimeSpan> ofDay = TimeSpan::Parse(time);
    const chrono::year_month_day date{chrono::year{static_cast<int>(year)}, chrono::month{month},
                                      chrono::day{day}};
    // The calendar library accepts a year 0, but it would give negative ticks and make the
    // constructor throw, so it is refused here. date.ok() turns down days such as 30 February.
    if (!ofDay || year < 1 || !date.ok()) return std::nullopt;
    const int64_t days = chrono::sys_days{date}.time_since_epoch().count() + UNIX_EPOCH_DAYS;
    return DateTime(days * TimeSpan::TICKS_PER_DAY + ofDay->Ticks(), kind);
}

}  // namespace

DateTime DateTime::UtcNow() {
    return FromTimePoint(engine::Clock::UtcNow());
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point time) {
    // floor rather than a plain cast, so that moments before 1970 also go to the earlier tick
    // instead of toward zero.
    const int64_t sinceEpoch = chrono::floor<TickDuration>(time.time_since_epoch()).count();
    return DateTime(UNIX_EPOCH_DAYS * TimeSpan::TICKS_PER_DAY + sinceEpoch, DateTimeKind::Utc);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddUnits(seconds, TimeSpan::TICKS_PER_SECOND, "AddSeconds");
}

DateTime DateTime::AddHours(double hours) const {
    return AddUnits(hours, TimeSpan::TICKS_PER_HOUR, "AddHours");
}

// Shared by AddSeconds and AddHours. Whole units are multiplied as integers and only the remainder
// as a double, so large amounts keep their precision: 1.5 seconds adds 10,000,000 + 5,000,000
// ticks.
DateTime DateTime::AddUnits(double units, int64_t ticksPerUnit, const char* operation) const {
    const auto report = [&](const char* outcome) {
        engine::Log::Error(std::string("DateTime::") + operation + "(" + std::to_string(units) + ") on " +
                           ToIsoString() + ": " + outcome);
    };
    if (std::isnan(units)) {
        report("not a number; the date-time is left unchanged.");
        return *this;
    }
    const double whole = std::trunc(units);
    // Preset to just off the calendar on the side of the sign. It stands when the amount is too
    // large to multiply, infinities included, and the range check below then clamps it.
    int64_t result = units < 0 ? -1 : MAX_TICKS + 1;
    // Past this many whole units every result is off the calendar; below it the sum cannot overflow.
    if (std::fabs(whole) <= static_cast<double>(MAX_TICKS / ticksPerUnit + 1)) {
        // Has the same sign as units, so a negative amount moves further back: -1.5 seconds adds
        // -10,000,000 and then -5,000,000 ticks.
        const auto fraction = static_cast<int64_t>((units - whole) * static_cast<double>(ticksPerUnit));
        result = ticks + static_cast<int64_t>(whole) * ticksPerUnit + fraction;
    }
    if (result < 0 || result > MAX_TICKS) {
        report("the result lies outside the calendar; using its nearest end.");
        result = result < 0 ? 0 : MAX_TICKS;
    }
    return DateTime(result, kind);
}

std::string DateTime::ToGeneralString() const {
    const Fields f = Split(ticks);
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02lld:%02lld:%02lld", f.month, f.day, f.year,
                  static_cast<long long>(f.hour), static_cast<long long>(f.minute),
                  static_cast<long long>(f.second));
    return text;
}

std::optional<DateTime> DateTime::ParseGeneral(std::string_view text) {
    unsigned year = 0;
    unsigned month = 0;
    unsigned day = 0;
    // The exact length rules out a fraction of a second and makes the indexed characters valid, so
    // it is tested first.
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' ||
        !ReadField(text, 0, 2, month) || !ReadField(text, 3, 2, day) || !ReadField(text, 6, 4, year)) {
        return std::nullopt;
    }
    return Combine(year, month, day, text.substr(11), DateTimeKind::Unspecified);
}

std::string DateTime::ToIsoString() const {
    const Fields f = Split(ticks);
    char text[40];
    int used = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld", f.year, f.month, f.day,
                             static_cast<long long>(f.hour), static_cast<long long>(f.minute),
                             static_cast<long long>(f.second));
    if (f.fraction > 0) {
        // Seven padded digits keep the place value: 500,000 ticks print as ".0500000" and are then
        // cut to ".05". The cutting stops in time because a positive fraction has a non-zero
        // digit.
        used += std::snprintf(text + used, sizeof text - used, ".%07lld", static_cast<long long>(f.fraction));
        while (text[used - 1] == '0') text[--used] = '\0';
    }
    if (kind == DateTimeKind::Utc) std::snprintf(text + used, sizeof text - used, "Z");
    return text;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    unsigned year = 0;
    unsigned month = 0;
    unsigned day = 0;
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        !ReadField(text, 0, 4, year) || !ReadField(text, 5, 2, month) || !ReadField(text, 8, 2, day)) {
        return std::nullopt;
    }
    std::string_view time = text.substr(11);
    DateTimeKind kind = DateTimeKind::Unspecified;
    // At least 19 characters were required, so time holds 8 or more and back() is valid. If
    // removing the "Z" leaves fewer than 8, Combine refuses the text.
    if (time.back() == 'Z') {
        kind = DateTimeKind::Utc;
        time.remove_suffix(1);
    }
    return Combine(year, month, day, time, kind);
}

}  // namespace game
