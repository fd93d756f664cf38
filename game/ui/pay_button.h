#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/currency_type.h"
#include "game/persistence/wallet.h"

namespace engine {
class Button;
}

namespace game {

// Keeps the buy button on its object pressable exactly while the player can afford its price,
// following every change of the price's currency. The owner writes the price text and wires what
// pressing does.
class PayButton : public engine::Copyable<PayButton> {
public:
    BigInteger price;
    CurrencyType type = CurrencyType::Money;
    engine::Ref<engine::Button> button;

    PayButton() = default;
    // A copy hears nothing until it is priced.
    PayButton(const PayButton& other)
        : Copyable(other), price(other.price), type(other.type), button(other.button) {}

    // Sets the price, applies it at once and from then on follows that currency only.
    void SetTypeAndPrice(CurrencyType payButtonType, const BigInteger& priceOnButton);
    void SetInteractable();

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(button); }

private:
    void OnWalletChanged(WalletAmount amount, const BigInteger& value);

    bool _listening = false;
};

}  // namespace game
