#include "game/persistence/player.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/persistence/save_game.h"
#include "game/persistence/save_key_name.h"
#include "game/persistence/stored_end_times.h"

namespace game {

void Player::SetMoney(const BigInteger& value) {
    wallet().Set(CurrencyType::Money, value);
}

void Player::AddMoney(const BigInteger& value) {
    wallet().Add(CurrencyType::Money, value);
}

void Player::SubtractMoney(const BigInteger& value) {
    wallet().Spend(CurrencyType::Money, value);
}

bool Player::HasEnoughMoney(const BigInteger& value) {
    return wallet().CanPay(CurrencyType::Money, value);
}

void Player::SetCrystals(const BigInteger& value) {
    wallet().Set(CurrencyType::Crystals, value);
}

void Player::AddCrystals(const BigInteger& value) {
    wallet().Add(CurrencyType::Crystals, value);
}

void Player::SubtractCrystals(const BigInteger& value) {
    wallet().Spend(CurrencyType::Crystals, value);
}

bool Player::HasEnoughCrystals(const BigInteger& value) {
    return wallet().CanPay(CurrencyType::Crystals, value);
}

void Player::SetExperience(const BigInteger& value) {
    wallet().SetExperience(value);
}

void Player::AddExperience(const BigInteger& value) {
    ExperienceGate& levels = Instance().experienceGate();
    if (!levels.CanAddExperience()) {
        if (levels.IsLevelUpOffered()) levels.OnLevelUpStillOffered();
        return;
    }
    Wallet& amounts = wallet();
    const ExperienceGain gain =
        ScaleExperience(value, levels.ExperienceMultiplier(), amounts.fractionalPartOfExperience());
    amounts.SetFractionalPartOfExperience(gain.fractionalPart);
    SetExperience(amounts.experience() + gain.gained);
    if (!levels.CanAddExperience()) levels.OnCantAddExperience();
}

void Player::SetExperienceGate(ExperienceGate* gate, const engine::LifeToken& owner) {
    Player& self = Instance();
    self._experienceGate = gate;
    self._experienceGateOwner = owner;
}

void Player::ClearExperienceGate(const ExperienceGate* gate) {
    Player* self = InstanceIfAlive();
    if (self && self->_experienceGate == gate) self->_experienceGate = nullptr;
}

ExperienceGate& Player::experienceGate() const {
    if (!_experienceGate || !_experienceGateOwner || !_experienceGateOwner->alive) {
        throw std::logic_error("Experience was added with no levels' manager enabled.");
    }
    return *_experienceGate;
}

void Player::ResetFractionalPartOfExperience() {
    wallet().SetFractionalPartOfExperience(0);
}

void Player::SetLevel(int32_t value) {
    wallet().SetLevel(value);
}

void Player::AddLevel() {
    SetLevel(level() + 1);
}

bool Player::HasEnoughLevel(int32_t level) {
    return Player::level() >= level;
}

void Player::SaveRecordJson(std::string_view key, std::string json) {
    SaveGame::SaveString(key, std::move(json));
}

void Player::SaveRecordJsonLater(std::string_view key, std::function<std::string()> json) {
    SaveGame::SaveStringLater(key, std::move(json));
}

void Player::OnEnable() {
    _wallet.changed.Subscribe(WalletListener::Of(this, &Player::SaveAmount), ListenerStage::Store);
}

void Player::OnDisable() {
    _wallet.changed.Unsubscribe(WalletListener::Of(this, &Player::SaveAmount));
}

void Player::SaveAmount(WalletAmount amount, const BigInteger& value) {
    switch (amount) {
        case WalletAmount::Money:
            SaveGame::SaveBigInteger(SaveKeyName::MONEY, value);
            break;
        case WalletAmount::Crystals:
            SaveGame::SaveBigInteger(SaveKeyName::CRYSTALS, value);
            break;
        case WalletAmount::Experience:
            SaveGame::SaveBigInteger(SaveKeyName::EXPERIENCE, value);
            SaveGame::SaveFloat(SaveKeyName::FRACTIONAL_PART_OF_EXPERIENCE,
                                _wallet.fractionalPartOfExperience());
            break;
        case WalletAmount::Level:
            SaveGame::SaveInt(SaveKeyName::LEVEL, static_cast<int32_t>(value.LongValue()));
            break;
    }
}

void Player::OnDestroy() {
    SaveGame::WriteLaterStrings();
}

DateTime Player::DateTimeUtcNow() {
    return DateTime::UtcNow();
}

bool Player::WasGameLaunchedForFirstTime() {
    return SaveGame::GetOfflineTime() == 0;
}

void Player::Load() {
    LoadWallet();
    ForEachSavedRecord(
        [&]<class Record>() { AssignDataObject(SaveKeyName::KeyOf<Record>(), std::get<Record>(_records)); });
    KeepTimeLeftIfTheClockWasSetBack();
    _loaded = true;
}

// Before any manager reads an end time. The moved records are saved at once, so the next commit
// writes them with its own time: a start that ends before that commit finds the same store again.
void Player::KeepTimeLeftIfTheClockWasSetBack() {
    const DateTime savedAt = SaveGame::Get(SaveKeyName::SAVED_AT, DateTime::MIN_VALUE);
    const DateTime now = DateTimeUtcNow();
    if (!StoredEndTimes::KeepTimeLeftAt(savedAt, now, tunnelsData(), skillsData(), crystalsData(),
                                        doubleIncomeData())) {
        return;
    }
    engine::Log::Info("The clock reads " + now.ToIsoString() + ", before the last save at " +
                      savedAt.ToIsoString() +
                      ": it was set back, and everything running keeps the time it had left then.");
    SaveTunnels(tunnelsData());
    SaveSkills(skillsData());
    SaveCrystalsData(crystalsData());
    SaveDoubleIncomeData(doubleIncomeData());
}

void Player::LoadWallet() {
    // Loading has left out a fraction or a level that play cannot produce (SaveValueRules).
    _wallet.Restore(SaveGame::GetBigInteger(SaveKeyName::MONEY, 0),
                    SaveGame::GetBigInteger(SaveKeyName::CRYSTALS, 0),
                    SaveGame::GetBigInteger(SaveKeyName::EXPERIENCE, 0),
                    SaveGame::GetFloat(SaveKeyName::FRACTIONAL_PART_OF_EXPERIENCE, 0),
                    SaveGame::GetInt(SaveKeyName::LEVEL, 1));
}

template <class Record>
void Player::AssignDataObject(std::string_view key, Record& record) {
    // Starts from defaults, so a later Load keeps nothing of the previous state when the entry is
    // missing. The object is assigned in place, so references handed out by Data stay valid.
    record = Record();
    // A record's JSON is never empty, so empty text means that nothing usable is stored.
    const std::string json = SaveGame::GetString(key, std::string());
    if (json.empty()) return;
    std::string problem;
    if (!RecordJson::Read(json, record, problem)) SaveGame::ReportDamagedEntry(key, "the record: " + problem);
}

}  // namespace game
