/*
 * Turns the base times and upgrade multipliers of WorkerStatistics into a drill's durations, and
 * adds one closed formula, GetTunnelWorkTime, that reads no statistics.
 */
#include "game/mine/tunnel_timings.h"

#include "game/mine/worker_statistics.h"

namespace game {

float TunnelTimings::GetTunnelPassageTime(int32_t speedLevel) {
    return WorkerStatistics::GetStartTunnelPassageTime() * WorkerStatistics::GetUpgradeMultiplier(speedLevel);
}

float TunnelTimings::GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier(int32_t tunnelNumber,
                                                                         int32_t powerLevel,
                                                                         int32_t speedLevel,
                                                                         bool workTimeAffectedBySpeed) {
    const float speed = workTimeAffectedBySpeed ? WorkerStatistics::GetUpgradeMultiplier(speedLevel) : 1.0f;
    // Left to right in float, as the drill and the income estimate both compute it.
    float time = WorkerStatistics::GetTimeOfCompletingOneUnitOfWork(tunnelNumber);
    time *= WorkerStatistics::GetUpgradeMultiplier(powerLevel);
    time *= speed;
    return time;
}

float TunnelTimings::GetTunnelWorkTime(int32_t tunnelNumber) {
    // Integer division groups the tunnels by three: 1 to 3 give 0, 4 to 6 give 1. Tunnel 7 gives
    // 2, so a unit takes 3 s and eight blocks of three units take 72 s.
    const int32_t g = (tunnelNumber - 1) / 3;
    return ((2.0f + 0.5f * static_cast<float>(g)) * 8.0f) * static_cast<float>(g + 1);
}

}  // namespace game
