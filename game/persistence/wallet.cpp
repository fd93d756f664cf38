#include "game/persistence/wallet.h"

namespace game {

void Wallet::Set(CurrencyType currency, const BigInteger& value) {
    BigInteger& amount = currency == CurrencyType::Money ? _money : _crystals;
    amount = value;
    changed.Invoke(WalletAmountOf(currency), amount);
}

void Wallet::Add(CurrencyType currency, const BigInteger& value) {
    Set(currency, Amount(currency) + value);
}

void Wallet::Spend(CurrencyType currency, const BigInteger& price) {
    BigInteger& spent = currency == CurrencyType::Money ? _moneySpent : _crystalsSpent;
    spent = spent + price;
    Set(currency, Amount(currency) - price);
}

void Wallet::SetExperience(const BigInteger& value) {
    _experience = value;
    changed.Invoke(WalletAmount::Experience, _experience);
}

void Wallet::SetLevel(int32_t value) {
    _level = value;
    changed.Invoke(WalletAmount::Level, BigInteger(value));
}

void Wallet::Restore(const BigInteger& money, const BigInteger& crystals, const BigInteger& experience,
                     float fractionalPartOfExperience, int32_t level) {
    _money = money;
    _crystals = crystals;
    _experience = experience;
    _fractionalPartOfExperience = fractionalPartOfExperience;
    _level = level;
}

}  // namespace game
