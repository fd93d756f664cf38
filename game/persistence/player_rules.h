#pragma once

#include <cstdint>

#include "game/foundation/big_integer.h"

namespace game {

// Whole experience gained from one reward and the fraction carried to the next.
struct ExperienceGain {
    BigInteger gained;
    float fractionalPart = 0;
};

// The wallet's arithmetic, callable without a game scene.
class PlayerRules {
public:
    // The highest level whose threshold, 50 × 2^(level − 1), an amount can hold.
    static constexpr int32_t MAX_LEVEL = 2234;

    // The scaling of one reward: the whole part of the multiplier applies exactly; its fraction,
    // taken on the reward's low 64 bits, accumulates in `fractionalPart` so that nothing is lost
    // between rewards.
    static ExperienceGain ScaleExperience(const BigInteger& value, double multiplier, float fractionalPart);
};

}  // namespace game
