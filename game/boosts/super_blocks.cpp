/*
 * Rounds the power-up's amount to a whole count of blocks to convert, then restarts the wait for
 * power-ups.
 */
#include "game/boosts/super_blocks.h"

#include <cmath>

#include "game/boosts/block.h"
#include "game/boosts/power_ups.h"

namespace game {

void SuperBlocks::Take(bool more) {
    // Halves to even.
    Block::ChangeRandomBlocksToSuperBlocks(static_cast<int32_t>(std::nearbyint(GetAmount(more))));
    PowerUps::Instance().StartWaitAndShowPowerUp();
}

}  // namespace game
