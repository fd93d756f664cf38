/*
 * Keeps a button tappable just while the player can afford its price in money or crystals.
 * SetTypeAndPrice stores the price, checks it at once and subscribes to the currency's
 * amount-changed event, which repeats the check. A later call with the other currency moves the
 * subscription, and OnDestroy ends it.
 */
#include "game/ui/pay_button.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/foundation/event_manager.h"
#include "game/foundation/event_name.h"
#include "game/persistence/player.h"

namespace game {

namespace {
const char* EventOf(CurrencyType type) {
    return type == CurrencyType::Money ? EventName::MONEY_AMOUNT_CHANGED : EventName::CRYSTALS_AMOUNT_CHANGED;
}
}  // namespace

void PayButton::SetTypeAndPrice(CurrencyType payButtonType, const BigInteger& priceOnButton) {
    price = priceOnButton;
    type = payButtonType;
    button = object().GetComponent<engine::Button>();
    SetInteractable();
    // `type` already holds the new currency here, so Listen(false) goes by `_heard`, the currency
    // subscribed to.
    if (_listening && _heard != type) Listen(false);
    if (!_listening) Listen(true);
}

void PayButton::SetInteractable() {
    if (!button) return;
    button->SetInteractable(type == CurrencyType::Money ? Player::HasEnoughMoney(price)
                                                        : Player::HasEnoughCrystals(price));
}

void PayButton::Listen(bool listen) {
    const Listener listener = Listener::Of(this, &PayButton::SetInteractable);
    if (listen) {
        EventManager::AddListener(EventOf(type), listener);
        _heard = type;
    } else {
        EventManager::RemoveListener(EventOf(_heard), listener);
    }
    _listening = listen;
}

void PayButton::OnDestroy() {
    if (_listening) Listen(false);
}

}  // namespace game
