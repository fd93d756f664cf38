#pragma once

#include "game/boosts/block.h"

namespace game {

// What the player sees and hears when a block breaks, and the report of it: each operation is
// one listener of Block::broken, subscribed by the game scene.
class BlockEffects {
public:
    // The break of a block that paid, in the block's tier.
    static void PlaySound(const BlockBroken& broken);
    // The money or crystals text rising from the block, the bomb's explosion, and the coins or
    // crystals of a super block flying to the top bar.
    static void Animate(const BlockBroken& broken);
    // A super block someone broke.
    static void Report(const BlockBroken& broken);
};

}  // namespace game
