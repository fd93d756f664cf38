#include "game/ui/pay_button.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/persistence/player.h"

namespace game {

void PayButton::SetTypeAndPrice(CurrencyType payButtonType, const BigInteger& priceOnButton) {
    price = priceOnButton;
    type = payButtonType;
    button = object().GetComponent<engine::Button>();
    SetInteractable();
    if (_listening) return;
    Player::HearWallet(WalletListener::Of(this, &PayButton::OnWalletChanged));
    _listening = true;
}

void PayButton::SetInteractable() {
    if (!button) return;
    button->SetInteractable(Player::wallet().CanPay(type, price));
}

void PayButton::OnWalletChanged(WalletAmount amount, const BigInteger&) {
    if (amount == WalletAmountOf(type)) SetInteractable();
}

void PayButton::OnDestroy() {
    if (_listening) Player::StopHearingWallet(WalletListener::Of(this, &PayButton::OnWalletChanged));
}

}  // namespace game
