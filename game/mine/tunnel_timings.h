#pragma once

#include <cstdint>

namespace game {

// How long a tunnel's drill takes, from its tunnel number and its two upgrade levels. Tunnel
// derives from this, so its callers write Tunnel::GetTunnelPassageTime; nothing here needs a scene.
class TunnelTimings {
public:
    // Ten steps: 10 s at speed level 0, half a second less per level.
    static float GetTunnelPassageTime(int32_t speedLevel);
    // The time of one unit of work with the power level's saving, and the speed level's too when
    // the test switch that lets speed shorten work is on.
    static float GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier(int32_t tunnelNumber, int32_t powerLevel,
                                                                     int32_t speedLevel,
                                                                     bool workTimeAffectedBySpeed);
    // Seconds a level-0 drill spends on eight blocks of the tunnel's largest requirement.
    static float GetTunnelWorkTime(int32_t tunnelNumber);
};

}  // namespace game
