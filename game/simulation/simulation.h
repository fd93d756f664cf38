#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "game/simulation/economy_log.h"
#include "game/simulation/player_profile.h"

namespace game {

// Plays one profile's game from its first launch for a span of simulated time: sessions frame by
// frame on the real game scene, and the time between them in one step each, since the game is
// closed (or in the background) and what it earns meanwhile is what the offline income offers
// on return. One row per simulated minute, handed to `onMinute`.
class Simulation {
public:
    struct Options {
        PlayerProfile profile;
        int64_t seconds = 3600;
        uint64_t seed = 1;
        int width = 540;
        int height = 960;
        // Told the share of the run done, after every simulated minute.
        std::function<void(double done)> progress;
        // Given every minute's row as it closes, in order.
        EconomyLog::RowSink onMinute;
    };
    struct Result {
        // The run's last minute.
        MinuteRecord last;
        int64_t frames = 0;
        int64_t sessions = 0;
        // Seconds of play (frames) and away (steps).
        int64_t secondsPlayed = 0;
    };

    // The day the first session of every run falls on (UTC); its time of day is the session's.
    static std::chrono::sys_days FirstDay();

    static Result Run(const Options& options);
};

}  // namespace game
