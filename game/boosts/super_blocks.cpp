#include "game/boosts/super_blocks.h"

#include <cmath>

#include "game/boosts/block.h"
#include "game/boosts/power_ups.h"
#include "game/mine/tunnels_manager.h"

namespace game {

void SuperBlocks::Take(bool more) {
    ChangeBlocksToSuperBlocks(static_cast<int32_t>(std::nearbyint(GetAmount(more))));  // halves to even
    PowerUps::Instance().StartWaitAndShowPowerUp();
}

void SuperBlocks::ChangeBlocksToSuperBlocks(int32_t superBlocks) {
    for (Block* block : TunnelsManager::Instance().GetRandomBlocks(superBlocks, true))
        block->ChangeToSuperBlock();
}

}  // namespace game
