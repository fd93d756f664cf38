#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "game/foundation/notification.h"
#include "game/foundation/singleton.h"
#include "game/persistence/save_game_data.h"

namespace game {

// The game's only persistence: typed values by key, mirrored in memory and written at once into
// the platform's preferences store. The costly flush to disk, the commit, is batched to at most
// one every five seconds, written on the store's writer thread so no frame waits for the disk; it
// is forced, and waited for, when the rules ask for one at once and when the application is
// paused or quits. When the scene
// starts it loads what was stored and raises "saveGameLoadingCompleted", which starts the game.
//
// The value operations are static and work on the one instance.
class SaveGame : public Singleton<SaveGame> {
public:
    static constexpr float COMMIT_FREQUENCY_SEC = 5;
    static constexpr float DEFAULT_COMMIT_TIMEOUT_SEC = 0.5f;
    // The application is pausing or quitting, just before the commit it forces: whoever runs a
    // timer stores what is left of it.
    static inline Notification<> applicationPauseOrQuit{"event listener"};

    // Each saver writes the value into the table and the store's memory, then schedules a commit
    // (or commits at once when asked).
    static void SaveString(std::string_view key, std::string value, bool forceInstantCommit = false);
    static void SaveInt(std::string_view key, int32_t value, bool forceInstantCommit = false);
    static void SaveLong(std::string_view key, int64_t value, bool forceInstantCommit = false);
    static void SaveUlong(std::string_view key, uint64_t value, bool forceInstantCommit = false);
    static void SaveBool(std::string_view key, bool value, bool forceInstantCommit = false);
    static void SaveFloat(std::string_view key, float value, bool forceInstantCommit = false);
    static void SaveTimeSpan(std::string_view key, TimeSpan value, bool forceInstantCommit = false);
    // Stored as the base64 text of the amount's byte form; read back as the amount.
    static void SaveBigInteger(std::string_view key, const BigInteger& value,
                               bool forceInstantCommit = false);
    // For a large text that changes often: `text` makes it when the store next needs it (the next
    // commit, a read of the key, or the end of the scene) and a save before then replaces it, so
    // many changes between two commits cost one text. What `text` reads must live until then.
    static void SaveStringLater(std::string_view key, std::function<std::string()> text);
    // Puts the texts saved for later into the store now, as a commit does first.
    static void WriteLaterStrings();

    // `defaultValue` when nothing is stored under the key; throws SaveValueKindError when the
    // key holds another kind. Reading never touches the preferences store.
    template <class T>
    static T Get(std::string_view key, T defaultValue);
    static std::string GetString(std::string_view key, std::string defaultValue);
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static BigInteger GetBigInteger(std::string_view key, const BigInteger& defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);

    // Cancels a pending commit and commits now.
    static void ForceInstantCommit();
    // Whole seconds since the last commit (halves to even); 0 when nothing was ever committed,
    // when that lies in the future, or when the seconds do not fit an int.
    static int GetOfflineTime();
    // Deletes every entry of the preferences store, flushes it and restarts the game at the splash
    // scene with no stored game. Nothing the old scene saves afterwards reaches the store.
    static void ClearSavedGame();
    // For an entry that was read but cannot be used: logs why, has the store keep a copy of itself
    // as it is before the first write of this run, and removes the entry with that write.
    static void ReportDamagedEntry(std::string_view key, std::string_view reason);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static void Save(std::string_view key, SaveValue value, bool forceInstantCommit);
    void UpdateKey(std::string_view key, SaveValue value);
    void PrepareCommit();
    engine::Routine CommitAfter(float seconds);
    void CancelPendingCommit();
    // Stamps "savedAt" and flushes the store: waiting for the disk, or on the store's writer
    // thread.
    void Commit(bool waitForDisk);
    void Load();

    SaveGameData _saveGameData;
    std::map<std::string, std::function<std::string()>, std::less<>> _later;
    bool _waitingToCommit = false;
    DateTime _lastSaveDateTime = DateTime::MIN_VALUE;
    engine::RoutineHandle _pendingCommit;
    bool _cleared = false;
    bool _loaded = false;
};

}  // namespace game
