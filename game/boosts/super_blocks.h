#pragma once

#include <cstdint>

#include "game/boosts/power_up.h"

namespace game {

// The power-up that turns blocks into super blocks at once instead of running for a time: it is
// never on, and taking it sends the power-ups straight back to waiting for the next offer.
class SuperBlocks : public PowerUp {
public:
    SuperBlocks() { type = PowerUpType::SuperBlocks; }

    void Take(bool more) override;
    // Turns up to `superBlocks` present blocks that are not super yet into super blocks, those on
    // screen first; fewer when fewer qualify.
    static void ChangeBlocksToSuperBlocks(int32_t superBlocks);
};

}  // namespace game
