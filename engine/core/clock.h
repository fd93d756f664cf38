#pragma once

#include <chrono>
#include <string>

namespace engine {

// The one wall clock of the game. Nothing else reads the system clock: timers, end times and the
// store's commit stamps all ask here, so headless runs and tests can drive time themselves.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The current UTC time: the system clock, or the virtual clock when one is set, plus the offset.
    static TimePoint UtcNow();
    // UtcNow to the second as "20261223T093000Z", for stamps in file names.
    static std::string UtcStamp();

    // Switches to a virtual clock standing at `start`; it moves only through Advance.
    static void UseVirtual(TimePoint start);
    // Back to the system clock (the offset is kept).
    static void UseSystem();
    static void Advance(std::chrono::nanoseconds by);

    // A fixed shift added to every reading, for "time away" runs.
    static void SetOffset(std::chrono::nanoseconds offset);
    static std::chrono::nanoseconds Offset();
};

}  // namespace engine
