/*
 * Reads a daily timetable such as "08:00+5m,20:00+1h30m" and lays it out over a run of any length.
 * Parse splits the text at commas, turns each item into a start and a length in seconds, sorts
 * them and refuses sessions that touch or overlap, across midnight too. Schedule relies on that
 * order to give spans counted from the start of the run, and ToString writes the pattern back in
 * the form Parse takes.
 */
#include "game/simulation/session_pattern.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace game {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Digits only; -1 for anything else, an empty text included, or a number past a day's seconds.
int64_t Number(std::string_view digits) {
    // At most six digits keeps the value at 999999 or less, far from overflow; callers check their
    // own ranges.
    if (digits.empty() || digits.size() > 6) return -1;
    int64_t value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "1h30m", "45s", "5m": a length within one day; -1 when it is not one.
int64_t Length(std::string_view text) {
    int64_t total = 0;
    size_t start = 0;
    bool any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char unit = text[i];
        if (std::isdigit(static_cast<unsigned char>(unit))) continue;
        // In "1h30m" the digits before "h" give 1 * 3600 and those before "m" 30 * 60, 5400 in
        // all. A unit without digits hands Number an empty text and fails.
        const int64_t value = Number(text.substr(start, i - start));
        const int64_t scale = unit == 'h' ? 3600 : unit == 'm' ? 60 : unit == 's' ? 1 : 0;
        if (value < 0 || scale == 0) return -1;
        total += value * scale;
        start = i + 1;
        any = true;
    }
    // Digits left after the last unit, as in "5m30", leave start short of the end and are refused.
    if (!any || start != text.size() || total > SessionPattern::DAY_SECONDS) return -1;
    return total;
}

std::string Clock(int64_t secondsOfDay) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(secondsOfDay / 3600),
                  static_cast<int>(secondsOfDay / 60 % 60));
    return text;
}

// Parts that are zero are left out: 5400 gives "1h30m". A length of 0 would give an empty text,
// but Parse lets none through.
std::string LengthText(int64_t seconds) {
    std::string text;
    if (seconds >= 3600) text += std::to_string(seconds / 3600) + "h";
    if (seconds % 3600 >= 60) text += std::to_string(seconds % 3600 / 60) + "m";
    if (seconds % 60 != 0) text += std::to_string(seconds % 60) + "s";
    return text;
}

}  // namespace

SessionPattern SessionPattern::Parse(std::string_view text) {
    SessionPattern pattern;
    size_t from = 0;
    // The "<=" gives an empty text, or the end after a last comma, one more turn with an empty
    // item, which is refused below.
    while (from <= text.size()) {
        const size_t comma = std::min(text.find(',', from), text.size());
        const std::string_view item = Trim(text.substr(from, comma - from));
        from = comma + 1;
        const std::string bad =
            "the session '" + std::string(item) + "' is not HH:MM+LENGTH (such as 08:00+5m)";
        const size_t colon = item.find(':');
        const size_t plus = item.find('+');
        // Checked before the cuts below, whose lengths are unsigned and would wrap if the plus
        // came first.
        if (colon == std::string_view::npos || plus == std::string_view::npos || colon > plus)
            throw std::invalid_argument(bad);
        const int64_t hours = Number(item.substr(0, colon));
        const int64_t minutes = Number(item.substr(colon + 1, plus - colon - 1));
        const int64_t length = Length(item.substr(plus + 1));
        // A distance of 3 demands two digits for the minutes, while the hour may have one:
        // "8:00+5m" passes, "8:0+5m" does not.
        if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || plus - colon != 3 || length < 0)
            throw std::invalid_argument(bad);
        if (length == 0) throw std::invalid_argument("the session '" + std::string(item) + "' lasts no time");
        pattern._sessions.push_back({hours * 3600 + minutes * 60, length});
    }
    std::sort(pattern._sessions.begin(), pattern._sessions.end(),
              [](const Session& a, const Session& b) { return a.startOfDay < b.startOfDay; });
    const auto& sessions = pattern._sessions;
    for (size_t i = 0; i < sessions.size(); ++i) {
        // The last session is held against the first one of the next day. 23:50+15m ends at 86700,
        // just when 00:05 begins at 300 + 86400, and is refused. A lone session meets itself a day
        // later, so 24h is refused too.
        const Session& next = sessions[(i + 1) % sessions.size()];
        const int64_t nextStart = next.startOfDay + (i + 1 == sessions.size() ? DAY_SECONDS : 0);
        if (sessions[i].startOfDay + sessions[i].seconds >= nextStart) {
            throw std::invalid_argument("the session at " + Clock(sessions[i].startOfDay) +
                                        " runs into the one at " + Clock(next.startOfDay) +
                                        "; the game must be left for a while between sessions");
        }
    }
    return pattern;
}

std::vector<SessionPattern::Span> SessionPattern::Schedule(int64_t runSeconds) const {
    std::vector<Span> spans;
    const int64_t origin = firstStartOfDay();
    for (int64_t day = 0; day * DAY_SECONDS < runSeconds; ++day) {
        for (const Session& session : _sessions) {
            // Times are shifted by the origin: with an origin of 08:00, a session at 20:00 starts
            // 43200 seconds into the run, and again 86400 later.
            const int64_t start = day * DAY_SECONDS + session.startOfDay - origin;
            if (start < 0 || start >= runSeconds) continue;
            // A session still open when the run ends is cut off there.
            spans.push_back({start, std::min(start + session.seconds, runSeconds)});
        }
    }
    return spans;
}

// Gives the sessions in order of start, whatever order they were written in.
std::string SessionPattern::ToString() const {
    std::string text;
    for (const Session& session : _sessions) {
        if (!text.empty()) text += ",";
        text += Clock(session.startOfDay) + "+" + LengthText(session.seconds);
    }
    return text;
}

}  // namespace game
