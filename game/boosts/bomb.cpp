#include "game/boosts/bomb.h"

#include <vector>

#include "game/boosts/block.h"
#include "game/boosts/skills.h"
#include "game/boosts/skills_rules.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/services/events_manager_methods.h"
#include "game/services/sounds.h"

namespace game {

BigInteger Bomb::GetPriceForBuyingLevel() const {
    return SkillsRules::GetPrice(SkillType::Bomb, data ? data->level : 0);
}

void Bomb::Use() {
    if (_exploding) return;
    Sounds::SkillFired();
    StartRoutine(Explode());
}

engine::Routine Bomb::Explode() {
    _exploding = true;
    const auto count = static_cast<int32_t>(GetCurrentValue());
    // The blocks are chosen now; one that is gone by its turn (its tunnel scrolled away) is passed
    // over, and one that broke meanwhile is left alone by DestroyBlock.
    std::vector<engine::Ref<Block>> blocks;
    for (Block* block : TunnelsManager::Instance().GetRandomBlocks(count, false)) blocks.emplace_back(block);
    // The cool-down is stored as the burst starts, so a game ended during it does not find the
    // bomb ready at the next start; the burst's end sets it again from then.
    if (data) {
        data->endDateOfWaiting = Player::DateTimeUtcNow().AddSeconds(GetWaitTime());
        Skills::Instance().Save();
    }
    for (const engine::Ref<Block>& block : blocks) {
        if (block) block->DestroyBlock(true, true);
        co_await WaitForSecondsPool::Get(explosionDelay, true);
    }
    _exploding = false;
    DisableButtonForSomeTime(GetWaitTime());
    EventsManagerMethods::OnSkillWasUsed(SkillType::Bomb);
    SkillUsed();
}

}  // namespace game
