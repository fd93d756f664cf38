#pragma once

#include <cstdint>

#include "game/boosts/skill.h"

namespace game {

// Turns 2 + level random present blocks into super blocks at once, those on screen first; then
// locks its button for 360 s.
class MidasTouch : public Skill {
public:
    static constexpr double START_VALUE = 2;
    static constexpr double LEVEL_GAIN = 1;
    static constexpr float WAIT_TIME = 360;

    BigInteger GetPriceForBuyingLevel() const override;
    void Use() override;
    float GetWaitTime() const override { return WAIT_TIME; }
    double GetCurrentValue() const override { return Skill::GetCurrentValue(START_VALUE, LEVEL_GAIN); }
    double GetLevelGain() const override { return LEVEL_GAIN; }
};

}  // namespace game
