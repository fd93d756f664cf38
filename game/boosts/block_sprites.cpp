#include "game/boosts/block_sprites.h"

#include <algorithm>

namespace game {

std::shared_ptr<const engine::Sprite> BlockSprites::GetBlock(int unitsOfWorkRequired) const {
    if (blocks.empty()) return nullptr;
    const size_t index = static_cast<size_t>(std::max(unitsOfWorkRequired - 1, 0));
    return blocks[std::min(index, blocks.size() - 1)];
}

}  // namespace game
