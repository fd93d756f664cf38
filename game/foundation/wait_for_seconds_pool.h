#pragma once

#include "engine/core/routine.h"

namespace game {

// Shared wait objects, so routines that wait every 0.1 or 1 second allocate nothing per step.
class WaitForSecondsPool {
public:
    // A wait of `seconds` of game time, or, with `ignoreTimeScale`, of `seconds` of real time as
    // long as the time scale does not change during the wait (the game seconds are scaled by the
    // time scale in force now). The same object serves every caller of the same duration.
    static const engine::WaitForSeconds& Get(float seconds, bool ignoreTimeScale);
    // A wait of `seconds` of real time however the time scale changes during it: a countdown's
    // step keeps the clock's pace when super speed ends in the middle of it.
    static const engine::WaitForSeconds& GetRealSeconds(float seconds);

private:
    static const engine::WaitForSeconds& Pooled(float seconds, bool realTime);
};

}  // namespace game
