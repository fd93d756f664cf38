#include "game/boosts/midas_touch.h"

#include "game/boosts/block.h"
#include "game/boosts/skills_rules.h"
#include "game/services/events_manager_methods.h"
#include "game/services/sounds.h"

namespace game {

BigInteger MidasTouch::GetPriceForBuyingLevel() const {
    return SkillsRules::GetPrice(SkillType::MidasTouch, data ? data->level : 0);
}

void MidasTouch::Use() {
    Sounds::SkillFired();
    Block::ChangeRandomBlocksToSuperBlocks(static_cast<int32_t>(GetCurrentValue()));
    DisableButtonForSomeTime(GetWaitTime());
    EventsManagerMethods::OnSkillWasUsed(SkillType::MidasTouch);
    SkillUsed();
}

}  // namespace game
