/*
 * Reads the time from the system clock or from a stored virtual time, and adds one shared offset
 * to either.
 */
#include "engine/core/clock.h"

#include <ctime>

namespace engine {

namespace {
bool virtualMode = false;
Clock::TimePoint virtualNow{};
std::chrono::nanoseconds offset{0};
}  // namespace

Clock::TimePoint Clock::UtcNow() {
    const TimePoint base = virtualMode ? virtualNow : std::chrono::system_clock::now();
    // The cast is needed because the system clock's tick may be coarser than a nanosecond; any
    // finer part is cut off.
    return base + std::chrono::duration_cast<TimePoint::duration>(offset);
}

std::string Clock::UtcStamp() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(UtcNow());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

void Clock::UseVirtual(TimePoint start) {
    virtualMode = true;
    virtualNow = start;
}

void Clock::UseSystem() {
    virtualMode = false;
}

void Clock::Advance(std::chrono::nanoseconds by) {
    // Shows only in virtual mode, and UseVirtual overwrites whatever was added before it.
    virtualNow += std::chrono::duration_cast<TimePoint::duration>(by);
}

void Clock::SetOffset(std::chrono::nanoseconds value) {
    offset = value;
}

std::chrono::nanoseconds Clock::Offset() {
    return offset;
}

}  // namespace engine
