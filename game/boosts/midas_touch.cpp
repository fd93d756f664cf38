/*
 * Prices and fires the skill: a use converts as many blocks as its current value says, then locks
 * the button and reports the use.
 */
#include "game/boosts/midas_touch.h"

#include "game/boosts/block.h"
#include "game/services/events_manager_methods.h"
#include "game/services/sounds.h"

namespace game {

BigInteger MidasTouch::GetPriceForBuyingLevel() const {
    // Without data the price is that of level 0.
    return GetPrice(data ? data->level : 0, BigInteger(START_PRICE), BigInteger(PRICE_MULTIPLIER));
}

void MidasTouch::Use() {
    Sounds::SkillFired();
    Block::ChangeRandomBlocksToSuperBlocks(static_cast<int32_t>(GetCurrentValue()));
    DisableButtonForSomeTime(GetWaitTime());
    EventsManagerMethods::OnSkillWasUsed(SkillType::MidasTouch);
    SkillUsed();
}

}  // namespace game
