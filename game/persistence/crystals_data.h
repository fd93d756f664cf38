#pragma once

#include "game/foundation/date_time.h"

namespace game {

struct CrystalsData {
    // From when the next free crystals may be claimed; MIN_VALUE allows a claim at once.
    DateTime freeCrystalsWaitEndTime;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("freeCrystalsWaitEndTime", self.freeCrystalsWaitEndTime);
    }
};

}  // namespace game
