#include "game/boosts/block_rules.h"

namespace game {

BlockPayout BlockRules::Payout(const Break& broken) {
    BlockPayout payout;
    if (!broken.isSuper || broken.superBlockReward == CurrencyType::Money) {
        payout.amount = broken.reward * BigInteger(broken.doubleIncomeMultiplier) *
                        BigInteger(broken.moreMoneyMultiplier);
    } else {
        payout.currency = CurrencyType::Crystals;
        payout.amount = BigInteger(broken.superBlockCrystals);
    }
    payout.experience = broken.experiencePoints *
                        BigInteger(broken.isSuper ? superBlockExperienceMultiplier : 1) *
                        BigInteger(broken.expEventMultiplier);
    return payout;
}

}  // namespace game
