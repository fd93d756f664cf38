#include "game/ui/block_effects.h"

#include <string>

#include "game/foundation/colors.h"
#include "game/foundation/displayed_amount.h"
#include "game/foundation/sprites.h"
#include "game/services/events_manager_methods.h"
#include "game/services/sounds.h"
#include "game/ui/top_bar_payment_animation.h"

namespace game {

namespace {

// Real seconds before the text of a payment rises: a money super block's once its coins burst,
// a crystal super block's, and the bomb's after its explosion.
constexpr float SUPER_BLOCK_MONEY_TEXT_DELAY = 1.0f;
constexpr float SUPER_BLOCK_CRYSTALS_TEXT_DELAY = 0.4f;
constexpr float BOMB_TEXT_DELAY = 0.75f;

std::string AmountText(const BigInteger& amount, const std::string& sprite) {
    return DisplayedAmount::Get(amount) + " " + sprite;
}

}  // namespace

void BlockEffects::PlaySound(const BlockBroken& broken) {
    if (broken.gain) Sounds::BlockBroken(broken.block.unitsOfWorkRequired());
}

void BlockEffects::Animate(const BlockBroken& broken) {
    Block& block = broken.block;
    const BlockPayout& payout = broken.payout;
    const bool paidMoney = broken.gain && payout.currency == CurrencyType::Money;
    if (paidMoney) {
        const std::string text = AmountText(payout.amount, Sprites::moneySprite);
        if (broken.wasSuper) {
            block.StartRoutine(
                block.WorkProgressOrEffectAnimation(text, Colors::green, SUPER_BLOCK_MONEY_TEXT_DELAY));
        } else if (!broken.byBomb) {
            block.WorkProgressOrEffectAnimation(text, Colors::green);
        }
    }
    if (broken.byBomb) {
        block.ExplosionAnimation();
        if (!broken.wasSuper) {
            block.StartRoutine(block.WorkProgressOrEffectAnimation(
                AmountText(payout.amount, Sprites::moneySprite), Colors::green, BOMB_TEXT_DELAY));
        }
    }
    if (!broken.wasSuper || !broken.gain) return;
    // Only a super block someone broke bursts into currency: one the drill's catching up took
    // away after the tunnel came back into view was earned by nobody, and the tunnel's income was
    // paid meanwhile.
    if (payout.currency == CurrencyType::Crystals) {
        block.StartRoutine(
            block.WorkProgressOrEffectAnimation(AmountText(payout.amount, Sprites::crystalsSprite),
                                                Colors::green, SUPER_BLOCK_CRYSTALS_TEXT_DELAY));
    }
    TopBarPaymentAnimation::Launch(payout.currency, false, false, block.transform().position());
}

void BlockEffects::Report(const BlockBroken& broken) {
    if (broken.wasSuper && broken.gain) EventsManagerMethods::OnSuperBlockWasDestroyed();
}

}  // namespace game
