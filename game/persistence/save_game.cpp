#include "game/persistence/save_game.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/preferences_store.h"
#include "game/foundation/event_manager.h"
#include "game/foundation/event_name.h"
#include "game/foundation/scene_index.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_key_name.h"

namespace game {

void SaveGame::SaveString(std::string_view key, std::string value, bool forceInstantCommit) {
    Save(key, std::move(value), forceInstantCommit);
}
void SaveGame::SaveInt(std::string_view key, int32_t value, bool forceInstantCommit) {
    Save(key, value, forceInstantCommit);
}
void SaveGame::SaveLong(std::string_view key, int64_t value, bool forceInstantCommit) {
    Save(key, value, forceInstantCommit);
}
void SaveGame::SaveUlong(std::string_view key, uint64_t value, bool forceInstantCommit) {
    Save(key, value, forceInstantCommit);
}
void SaveGame::SaveBool(std::string_view key, bool value, bool forceInstantCommit) {
    Save(key, value, forceInstantCommit);
}
void SaveGame::SaveFloat(std::string_view key, float value, bool forceInstantCommit) {
    Save(key, value, forceInstantCommit);
}
void SaveGame::SaveTimeSpan(std::string_view key, TimeSpan value, bool forceInstantCommit) {
    Save(key, value, forceInstantCommit);
}
// The table keeps the amount itself, so that reading it back with GetBigInteger works after a
// save as it does after a load; the entry holds the base64 text of its bytes either way.
void SaveGame::SaveBigInteger(std::string_view key, const BigInteger& value, bool forceInstantCommit) {
    Save(key, value, forceInstantCommit);
}

void SaveGame::SaveStringLater(std::string_view key, std::function<std::string()> text) {
    SaveGame& self = Instance();
    if (self._cleared) return;
    self._later.insert_or_assign(std::string(key), std::move(text));
    self.PrepareCommit();
}

void SaveGame::WriteLaterStrings() {
    SaveGame* self = InstanceIfAlive();
    if (!self) return;
    std::map<std::string, std::function<std::string()>, std::less<>> later;
    later.swap(self->_later);
    for (auto& [key, text] : later) self->UpdateKey(key, text());
}

template <class T>
T SaveGame::Get(std::string_view key, T defaultValue) {
    SaveGame& self = Instance();
    if (self._later.contains(key)) WriteLaterStrings();
    return self._saveGameData.Get(key, std::move(defaultValue));
}

template std::string SaveGame::Get(std::string_view, std::string);
template int32_t SaveGame::Get(std::string_view, int32_t);
template int64_t SaveGame::Get(std::string_view, int64_t);
template uint64_t SaveGame::Get(std::string_view, uint64_t);
template BigInteger SaveGame::Get(std::string_view, BigInteger);
template bool SaveGame::Get(std::string_view, bool);
template float SaveGame::Get(std::string_view, float);
template TimeSpan SaveGame::Get(std::string_view, TimeSpan);
template DateTime SaveGame::Get(std::string_view, DateTime);

std::string SaveGame::GetString(std::string_view key, std::string defaultValue) {
    return Get(key, std::move(defaultValue));
}
int32_t SaveGame::GetInt(std::string_view key, int32_t defaultValue) {
    return Get(key, defaultValue);
}
BigInteger SaveGame::GetBigInteger(std::string_view key, const BigInteger& defaultValue) {
    return Get(key, defaultValue);
}
float SaveGame::GetFloat(std::string_view key, float defaultValue) {
    return Get(key, defaultValue);
}

void SaveGame::Save(std::string_view key, SaveValue value, bool forceInstantCommit) {
    SaveGame& self = Instance();
    self.UpdateKey(key, std::move(value));
    if (forceInstantCommit) {
        ForceInstantCommit();
    } else {
        self.PrepareCommit();
    }
}

void SaveGame::UpdateKey(std::string_view key, SaveValue value) {
    // After the store was cleared, what the old scene still saves would end up in the next game.
    if (_cleared) return;
    std::string stored = SaveEntryFormat::Encode(SaveGameData::TextForm(value));
    _saveGameData.Set(key, std::move(value));
    engine::PreferencesStore::Current().Set(SaveGameData::EntryName(key), std::move(stored));
}

void SaveGame::PrepareCommit() {
    if (_waitingToCommit || _cleared) return;
    // Timed commits stay five seconds apart; the first of a run, whose last commit is MIN_VALUE,
    // waits the shortest time.
    const float elapsed =
        std::fabs(static_cast<float>((DateTime::UtcNow() - _lastSaveDateTime).TotalSeconds()));
    const float wait = std::ceil(std::max(COMMIT_FREQUENCY_SEC - elapsed, DEFAULT_COMMIT_TIMEOUT_SEC));
    _pendingCommit = StartRoutine(CommitAfter(wait));
}

engine::Routine SaveGame::CommitAfter(float seconds) {
    _waitingToCommit = true;
    // Real seconds, whatever the time scale does meanwhile.
    co_await WaitForSecondsPool::Get(seconds, true);
    _pendingCommit = {};
    // Nothing in it must reach the disk before play goes on: the frame does not wait for it.
    Commit(false);
    _waitingToCommit = false;
}

void SaveGame::CancelPendingCommit() {
    if (!_waitingToCommit) return;
    StopRoutine(_pendingCommit);
    _pendingCommit = {};
    _waitingToCommit = false;
}

void SaveGame::ForceInstantCommit() {
    SaveGame& self = Instance();
    self.CancelPendingCommit();
    self.Commit(true);
}

void SaveGame::Commit(bool waitForDisk) {
    if (_cleared) return;
    WriteLaterStrings();
    _lastSaveDateTime = DateTime::UtcNow();
    UpdateKey(SaveKeyName::SAVED_AT, _lastSaveDateTime);
    // A failed flush is logged by the store and its changes stay pending for the next commit.
    engine::Preferences& prefs = engine::PreferencesStore::Current();
    if (waitForDisk) {
        prefs.Save();
    } else {
        prefs.SaveInBackground();
    }
}

// The outcome of a commit written in the background reaches the store's notice the frame after
// it ended.
void SaveGame::Update() {
    engine::PreferencesStore::Current().CollectBackgroundSave(false);
}

int SaveGame::GetOfflineTime() {
    const DateTime savedAt = Get(SaveKeyName::SAVED_AT, DateTime::MIN_VALUE);
    if (savedAt == DateTime::MIN_VALUE) return 0;
    return (DateTime::UtcNow() - savedAt).WholeSecondsOrZero();
}

void SaveGame::ClearSavedGame() {
    SaveGame& self = Instance();
    self.CancelPendingCommit();
    self._cleared = true;
    self._later.clear();
    engine::Preferences& prefs = engine::PreferencesStore::Current();
    prefs.DeleteAll();
    prefs.Save();
    engine::SceneManager::LoadScene(SceneIndex::SPLASH);
}

// The entry goes with the first write after the copy (the store writes nothing before the copy
// exists), so the next launch neither logs it again nor copies the store again.
void SaveGame::ReportDamagedEntry(std::string_view key, std::string_view reason) {
    engine::Log::Error("Saved entry '" + std::string(key) + "' cannot be read (" + std::string(reason) +
                       "); it is left out and reads as its default. The stored game is copied aside "
                       "before it is next written, and the entry is then removed.");
    engine::Preferences& prefs = engine::PreferencesStore::Current();
    prefs.PreserveCopyBeforeNextWrite();
    prefs.Delete(SaveGameData::EntryName(key));
}

void SaveGame::Start() {
    Load();
}

// The next scene's store reads what this one saved, the texts saved for later included.
void SaveGame::OnDestroy() {
    WriteLaterStrings();
}

// Before the stored game is loaded nothing can have changed, and a commit then would stamp
// "savedAt" with now and so lose the time the player was away.
void SaveGame::OnApplicationPause(bool paused) {
    if (!paused || !_loaded) return;
    // Listeners store their running timers first, so that the commit carries them.
    applicationPauseOrQuit.Invoke();
    ForceInstantCommit();
}

void SaveGame::OnApplicationQuit() {
    if (!_loaded) return;
    applicationPauseOrQuit.Invoke();
    ForceInstantCommit();
}

void SaveGame::Load() {
    const engine::Preferences& prefs = engine::PreferencesStore::Current();
    if (prefs.Has(SaveGameData::EntryName(SaveKeyName::SAVED_AT))) {
        std::vector<SaveEntryProblem> problems;
        _saveGameData = SaveGameData::Read(prefs, problems);
        for (const SaveEntryProblem& problem : problems) ReportDamagedEntry(problem.key, problem.reason);
    }
    _loaded = true;
    EventManager::TriggerEvent(EventName::SAVE_GAME_LOADING_COMPLETED);
}

}  // namespace game
