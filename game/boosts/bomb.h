#pragma once

#include "engine/core/routine.h"
#include "game/boosts/skill.h"

namespace game {

// Breaks 5 + level random blocks one after another, each paying its full reward (a super block
// its own), those on screen first; then locks its button for 90 s.
class Bomb : public Skill {
public:
    static constexpr double START_VALUE = 5;
    static constexpr double LEVEL_GAIN = 1;
    static constexpr float WAIT_TIME = 90;
    // Real seconds between two blocks of one burst.
    static constexpr float explosionDelay = 0.1f;

    BigInteger GetPriceForBuyingLevel() const override;
    // Taps while a burst is still going off are ignored: the cool-down of that burst follows.
    void Use() override;
    float GetWaitTime() const override { return WAIT_TIME; }
    double GetCurrentValue() const override { return Skill::GetCurrentValue(START_VALUE, LEVEL_GAIN); }
    double GetLevelGain() const override { return LEVEL_GAIN; }

    bool IsExploding() const { return _exploding; }

private:
    engine::Routine Explode();

    bool _exploding = false;
};

}  // namespace game
