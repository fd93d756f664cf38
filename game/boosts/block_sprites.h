#pragma once

#include <memory>
#include <vector>

#include "game/foundation/currency_type.h"
#include "game/foundation/singleton.h"

namespace engine {
struct Sprite;
}

namespace game {

// The looks of the blocks, set in the scene: `blocks` by requirement (entry 0 for one unit of
// work), `superBlocks` by reward (entry 0 money, entry 1 crystals).
class BlockSprites : public Singleton<BlockSprites> {
public:
    std::vector<std::shared_ptr<const engine::Sprite>> blocks;
    std::vector<std::shared_ptr<const engine::Sprite>> superBlocks;

    // The last entry serves every larger requirement; none while the scene set no looks.
    std::shared_ptr<const engine::Sprite> GetBlock(int unitsOfWorkRequired) const;
    // Entry 0 for money, 1 for crystals; none while the scene set no looks.
    std::shared_ptr<const engine::Sprite> GetSuperBlock(CurrencyType rewardType) const;
};

}  // namespace game
