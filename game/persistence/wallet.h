#pragma once

#include <cstdint>

#include "game/foundation/big_integer.h"
#include "game/foundation/currency_type.h"
#include "game/foundation/notification.h"

namespace game {

// Which of the wallet's amounts changed.
enum class WalletAmount : uint8_t { Money, Crystals, Experience, Level };

constexpr WalletAmount WalletAmountOf(CurrencyType currency) {
    return currency == CurrencyType::Money ? WalletAmount::Money : WalletAmount::Crystals;
}

using WalletListener = EventListener<WalletAmount, const BigInteger&>;

// The player's money, crystals, experience and level. It neither saves nor shows anything: every
// change is told to `changed` with the new amount already in place, and the store, the screen,
// the buttons and the analytics report each hear it there.
class Wallet {
public:
    Notification<WalletAmount, const BigInteger&> changed{"event listener"};

    const BigInteger& money() const { return _money; }
    const BigInteger& crystals() const { return _crystals; }
    const BigInteger& experience() const { return _experience; }
    float fractionalPartOfExperience() const { return _fractionalPartOfExperience; }
    int32_t level() const { return _level; }
    // Everything this launch has taken from the wallet in payment, money and crystals apart.
    const BigInteger& moneySpent() const { return _moneySpent; }
    const BigInteger& crystalsSpent() const { return _crystalsSpent; }

    const BigInteger& Amount(CurrencyType currency) const {
        return currency == CurrencyType::Money ? _money : _crystals;
    }
    bool CanPay(CurrencyType currency, const BigInteger& price) const { return Amount(currency) >= price; }
    void Set(CurrencyType currency, const BigInteger& value);
    void Add(CurrencyType currency, const BigInteger& value);
    // No check: buy buttons are enabled only while the price is affordable.
    void Spend(CurrencyType currency, const BigInteger& price);

    void SetExperience(const BigInteger& value);
    // Told with the next experience, which carries it.
    void SetFractionalPartOfExperience(float value) { _fractionalPartOfExperience = value; }
    void SetLevel(int32_t value);

    // What the store held at start, taken in without telling anyone.
    void Restore(const BigInteger& money, const BigInteger& crystals, const BigInteger& experience,
                 float fractionalPartOfExperience, int32_t level);

private:
    BigInteger _money;
    BigInteger _crystals;
    BigInteger _experience;
    BigInteger _moneySpent;
    BigInteger _crystalsSpent;
    float _fractionalPartOfExperience = 0;
    int32_t _level = 1;
};

}  // namespace game
