#pragma once

#include "game/foundation/date_time.h"

namespace game {

struct DoubleIncomeData {
    // When doubled income ends; MIN_VALUE when it was never on.
    DateTime endTime;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("endTime", self.endTime);
    }
};

}  // namespace game
