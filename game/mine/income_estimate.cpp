#include "game/mine/income_estimate.h"

namespace game {

BigInteger IncomeEstimate::OfAllTunnels(int32_t /*seconds*/, bool /*useDoubleIncome*/) {
    return BigInteger();
}

}  // namespace game
