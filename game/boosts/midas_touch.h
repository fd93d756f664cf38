#pragma once

#include <cstdint>

#include "game/boosts/skill.h"

namespace game {

// Turns 2 + level random present blocks into super blocks at once, those on screen first; then
// locks its button for 360 s.
class MidasTouch : public Skill {
public:
    MidasTouch() : Skill(SkillType::MidasTouch) {}

    BigInteger GetPriceForBuyingLevel() const override;
    void Use() override;
};

}  // namespace game
