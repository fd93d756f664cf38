#pragma once

#include "game/boosts/power_up.h"

namespace game {

// The power-up that turns blocks into super blocks at once instead of running for a time: it is
// never on, and taking it sends the power-ups straight back to waiting for the next offer.
class SuperBlocks : public PowerUp {
public:
    SuperBlocks() { type = PowerUpType::SuperBlocks; }

    void Take(bool more) override;
};

}  // namespace game
