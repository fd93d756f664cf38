#pragma once

namespace game {

// The one question every animation asks before it moves something for show: with reduced motion
// on there are no shakes, jitters or pulses, and coin streams become a single fade. What changes
// a value the player reads (a bar filling, a panel arriving) still happens, just without flourish.
// Animations that run on their own hear of a change through PlayerSettings::changed.
class Motion {
public:
    static bool IsReduced();
};

}  // namespace game
