#pragma once

#include "engine/core/routine.h"

namespace game {

// Shared wait objects, so routines that wait every 0.1 or 1 second allocate nothing per step.
class WaitForSecondsPool {
public:
    // A wait of `seconds` of game time, or, with `ignoreTimeScale`, of `seconds` of real time
    // however the time scale changes during it: a countdown's step keeps the clock's pace when
    // super speed starts or ends in the middle of it. (Game seconds at the scale of now, which
    // move with a later change of it, are `Get(seconds * Time::timeScale(), false)`.) The same
    // object serves every caller of the same wait.
    static const engine::WaitForSeconds& Get(float seconds, bool ignoreTimeScale);
};

}  // namespace game
