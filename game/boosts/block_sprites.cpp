/*
 * Turns a requirement or reward into a sprite lookup that stays in bounds.
 */
#include "game/boosts/block_sprites.h"

#include <algorithm>

namespace game {

std::shared_ptr<const engine::Sprite> BlockSprites::GetBlock(int unitsOfWorkRequired) const {
    if (blocks.empty()) return nullptr;
    // Clamped before the cast: -1 would wrap to a huge index.
    const size_t index = static_cast<size_t>(std::max(unitsOfWorkRequired - 1, 0));
    return blocks[std::min(index, blocks.size() - 1)];
}

std::shared_ptr<const engine::Sprite> BlockSprites::GetSuperBlock(CurrencyType rewardType) const {
    const size_t index = rewardType == CurrencyType::Crystals ? 1 : 0;
    // With one entry set, crystals get null, not the money look.
    return index < superBlocks.size() ? superBlocks[index] : nullptr;
}

}  // namespace game
