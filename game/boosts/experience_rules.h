#pragma once

#include <cstdint>

#include "game/foundation/big_integer.h"
#include "game/persistence/player_rules.h"

namespace game {

// Thresholds, block points, level rewards and the level bar as plain arithmetic, for Experience
// and for anything that works out levels without a game scene (tests, benchmarks, simulations).
class ExperienceRules {
public:
    static constexpr int32_t MAX_LEVEL = PlayerRules::MAX_LEVEL;

    // The experience of one destroyed normal block of the tunnel.
    static BigInteger GetPoints(int32_t tunnelNumber);
    // The total experience at which the level after `currentLevel` can be taken: 50, 100, 200, ...
    static BigInteger GetPointsRequiredForAddingLevel(int32_t currentLevel);
    // The money paid for taking the level after `level`: 500, 750, 1125, 1687, ...
    static BigInteger GetReward(int32_t level);
    // How full the level bar is, from 0 to 1, at `level` with `experience` in total.
    static float GetProgress(int32_t level, const BigInteger& experience);
};

}  // namespace game
