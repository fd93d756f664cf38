#pragma once

#include "engine/core/routine.h"
#include "game/boosts/skill.h"

namespace game {

// Breaks 5 + level random blocks one after another, each paying its full reward (a super block
// its own), those on screen first; then locks its button for 90 s.
class Bomb : public Skill {
public:
    Bomb() : Skill(SkillType::Bomb) {}

    // Real seconds between two blocks of one burst.
    static constexpr float explosionDelay = 0.1f;

    BigInteger GetPriceForBuyingLevel() const override;
    // Taps while a burst is still going off are ignored: the cool-down of that burst follows.
    void Use() override;

    bool IsExploding() const { return _exploding; }

private:
    engine::Routine Explode();

    bool _exploding = false;
};

}  // namespace game
