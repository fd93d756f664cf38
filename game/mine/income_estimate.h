#pragma once

#include <cstdint>

#include "game/foundation/big_integer.h"

namespace game {

// The money that every tunnel with a worker earns over a span of time, as the top bar's rate and
// the crystals panel's bought income read it. The drills' own estimate is still to come; until
// it lands no tunnel earns anything here, and this is the one place that will ask it.
class IncomeEstimate {
public:
    // Over `seconds`, with the income boosts (double income and the power-ups) when
    // `useDoubleIncome`.
    static BigInteger OfAllTunnels(int32_t seconds, bool useDoubleIncome);
};

}  // namespace game
