#pragma once

#include "game/foundation/date_time.h"

namespace game {

struct DoubleIncomeData {
    // When doubled income ends; MIN_VALUE when it was never on.
    DateTime endTime;
};

}  // namespace game
