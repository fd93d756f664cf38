#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// When a player has the game open, repeated every day: a list of sessions, each a time of day and
// a length, such as "08:00+5m,20:30+1h15m". Lengths take h, m and s; times of day are UTC.
class SessionPattern {
public:
    static constexpr int64_t DAY_SECONDS = 24 * 3600;

    struct Session {
        // Seconds after midnight.
        int64_t startOfDay = 0;
        int64_t seconds = 0;
    };
    // A session of one run, in seconds from the start of the run.
    struct Span {
        int64_t start = 0;
        int64_t end = 0;
    };

    // Throws std::invalid_argument naming what is wrong: a malformed item, a length of nothing,
    // or sessions that overlap (a session may run past midnight, but not into the next day's first).
    static SessionPattern Parse(std::string_view text);

    // The time of day of the first session: a run starts when the game is first opened.
    int64_t firstStartOfDay() const { return _sessions.front().startOfDay; }
    // The sessions of a run of `runSeconds`, the first beginning at 0; one that the end of the run
    // cuts short ends there.
    std::vector<Span> Schedule(int64_t runSeconds) const;
    // The pattern in its written form, with the times in order.
    std::string ToString() const;

private:
    std::vector<Session> _sessions;
};

}  // namespace game
