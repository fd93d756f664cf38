#pragma once

#include <cstdint>

namespace game {

// Timed blocks that need far more work and pay far more: a large multiple of the mine's best
// block reward, or crystals.
class SuperBlock {
public:
    // The chance that a returning block's reward, were it super, is crystals rather than money.
    static constexpr float chancesForSuperBlockRewardInCrystals = 0.1f;
    static constexpr int32_t crystalsReward = 5;
};

}  // namespace game
