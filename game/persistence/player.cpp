#include "game/persistence/player.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/boosts/experience.h"
#include "game/boosts/upgrades.h"
#include "game/foundation/event_manager.h"
#include "game/foundation/event_name.h"
#include "game/persistence/save_game.h"
#include "game/persistence/save_key_name.h"
#include "game/persistence/stored_end_times.h"
#include "game/services/events_manager_methods.h"
#include "game/ui/top_bar.h"
#include "game/ui/tutorial.h"

namespace game {

namespace {

// Money and crystals change alike: the listeners of the event already see the new amount, which
// is saved after them.
void SetAmount(BigInteger& amount, const BigInteger& value, const char* eventName, std::string_view key,
               void (TopBar::*refresh)()) {
    amount = value;
    EventManager::TriggerEvent(eventName);
    SaveGame::SaveBigInteger(key, amount);
    (TopBar::Instance().*refresh)();
}

}  // namespace

void Player::SetMoney(const BigInteger& value) {
    SetAmount(Instance()._money, value, EventName::MONEY_AMOUNT_CHANGED, SaveKeyName::MONEY,
              &TopBar::UpdateMoney);
}

void Player::AddMoney(const BigInteger& value) {
    SetMoney(money() + value);
}

void Player::SubtractMoney(const BigInteger& value) {
    Instance()._moneySpent = moneySpent() + value;
    SetMoney(money() - value);
}

bool Player::HasEnoughMoney(const BigInteger& value) {
    return money() >= value;
}

void Player::SetCrystals(const BigInteger& value) {
    SetAmount(Instance()._crystals, value, EventName::CRYSTALS_AMOUNT_CHANGED, SaveKeyName::CRYSTALS,
              &TopBar::UpdateCrystals);
}

void Player::AddCrystals(const BigInteger& value) {
    SetCrystals(crystals() + value);
}

void Player::SubtractCrystals(const BigInteger& value) {
    Instance()._crystalsSpent = crystalsSpent() + value;
    SetCrystals(crystals() - value);
}

bool Player::HasEnoughCrystals(const BigInteger& value) {
    return crystals() >= value;
}

void Player::SetExperience(const BigInteger& value) {
    Player& self = Instance();
    self._experience = value;
    SaveGame::SaveBigInteger(SaveKeyName::EXPERIENCE, self._experience);
    SaveGame::SaveFloat(SaveKeyName::FRACTIONAL_PART_OF_EXPERIENCE, self._fractionalPartOfExperience);
    Experience::Instance().UpdateUI();
}

void Player::AddExperience(const BigInteger& value) {
    Experience& levels = Experience::Instance();
    if (!levels.CanAddExperience()) {
        if (levels.IsLevelUpOffered()) Tutorial::Instance().TryToShow(TutorialStepName::LevelUp);
        return;
    }
    Player& self = Instance();
    const ExperienceGain gain =
        ScaleExperience(value, Upgrades::Instance().GetCurrentValue(UpgradeType::Experience),
                        self._fractionalPartOfExperience);
    self._fractionalPartOfExperience = gain.fractionalPart;
    SetExperience(self._experience + gain.gained);
    if (!levels.CanAddExperience()) levels.OnCantAddExperience();
}

void Player::ResetFractionalPartOfExperience() {
    Instance()._fractionalPartOfExperience = 0;
}

void Player::SetLevel(int32_t value) {
    Instance()._level = value;
    EventManager::TriggerEvent(EventName::LEVEL_ADDED);
    SaveGame::SaveInt(SaveKeyName::LEVEL, value);
    TopBar::Instance().UpdateLevel();
    EventsManagerMethods::OnLevelWasAdded(value);
}

void Player::AddLevel() {
    SetLevel(level() + 1);
}

bool Player::HasEnoughLevel(int32_t level) {
    return Instance()._level >= level;
}

void Player::SaveRecordJson(std::string_view key, std::string json) {
    SaveGame::SaveString(key, std::move(json));
}

void Player::SaveRecordJsonLater(std::string_view key, std::function<std::string()> json) {
    SaveGame::SaveStringLater(key, std::move(json));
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
    _money = SaveGame::GetBigInteger(SaveKeyName::MONEY, 0);
    _crystals = SaveGame::GetBigInteger(SaveKeyName::CRYSTALS, 0);
    _experience = SaveGame::GetBigInteger(SaveKeyName::EXPERIENCE, 0);
    // Loading has left out a fraction or a level that play cannot produce (SaveValueRules).
    _fractionalPartOfExperience = SaveGame::GetFloat(SaveKeyName::FRACTIONAL_PART_OF_EXPERIENCE, 0);
    _level = SaveGame::GetInt(SaveKeyName::LEVEL, 1);
}

template <class Record>
void Player::AssignDataObject(std::string_view key, Record& record) {
    record = Record();
    // A record's JSON is never empty, so empty text means that nothing usable is stored.
    const std::string json = SaveGame::GetString(key, std::string());
    if (json.empty()) return;
    std::string problem;
    if (!RecordJson::Read(json, record, problem)) SaveGame::ReportDamagedEntry(key, "the record: " + problem);
}

}  // namespace game
