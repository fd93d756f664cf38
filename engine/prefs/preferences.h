#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Why the backing store cannot take writes, in terms a player can act on.
enum class SaveFailure { None, ReadOnly, DiskFull, Unwritable };

// The per-application table from text key to text value. Every write lands in memory at once and
// reaches the backing store only when Save is called, so writing on every change of the wallet
// stays cheap while the costly flush is batched by the caller.
class Preferences {
public:
    Preferences();
    virtual ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    void Set(std::string_view key, std::string value);
    std::optional<std::string> Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    void Delete(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    // Writes every change since the last successful Save, deletions included, all or nothing.
    // Returns false when that failed; the changes then stay pending for the next Save.
    bool Save();
    // Save without waiting for the disk: the changes are taken as they are now and written on a
    // writer thread while the caller goes on, for a store that can write so (any other saves at
    // once). While one such write runs no other starts: what changed meanwhile waits for the next
    // save. Its outcome is taken in by CollectBackgroundSave, or by the next Save, which first
    // waits for it; a failed write leaves its changes pending, as a failed Save does.
    void SaveInBackground();
    // Takes in the outcome of a background write that has ended (WriteFailure, and the changes
    // back to pending when it failed); with `wait`, waits for one still running first.
    void CollectBackgroundSave(bool wait);
    bool IsSavingInBackground() const { return _background != nullptr; }
    // With false, SaveInBackground saves at once even where the store could write in the
    // background.
    void WriteInBackground(bool allowed) { _backgroundAllowed = allowed; }
    // Why the store cannot take writes: found when it was opened (a file that could only be
    // read) or by the last Save that wrote something; None once such a Save succeeded.
    SaveFailure WriteFailure() const { return _writeFailure; }
    // What a failed write's system error (errno) means for the player.
    static SaveFailure FailureOfSystemError(int systemError);

    // Asks that what is stored now survives: before the next Save that changes anything, the
    // store is copied once beside itself. Used when some of the stored data could not be read,
    // so that overwriting it later cannot destroy what a closer look might still recover.
    void PreserveCopyBeforeNextWrite();

protected:
    // One key to write; no value means the key is deleted.
    struct Change {
        std::string_view key;
        std::optional<std::string_view> value;
    };

    // Fills the table from what the backing store holds, without marking anything as changed.
    void LoadStored(std::string key, std::string value);

    // For a store that opened but cannot be written.
    void SetWriteFailure(SaveFailure failure) { _writeFailure = failure; }

    // Writes the changes atomically: with `clearFirst`, everything stored goes before `changes`
    // are applied. Returns None, or why nothing was written (after logging it).
    virtual SaveFailure WriteChanges(bool clearFirst, std::span<const Change> changes) = 0;
    // Copies everything stored as it is now; None, or why no copy was made (after logging it).
    virtual SaveFailure PreserveStoredCopy() = 0;
    // Whether WriteChanges and PreserveStoredCopy may run on a writer thread: nothing else of the
    // store touches its backing store while it is open. A store that says so ends a running write
    // in its destructor (CollectBackgroundSave(true)) before it closes the backing store.
    virtual bool CanWriteInBackground() const { return false; }

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    struct BackgroundWrite;

    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> _entries;
    std::unordered_set<std::string, TextHash, std::equal_to<>> _changedKeys;
    bool _clearPending = false;
    bool _preserveRequested = false;
    SaveFailure _writeFailure = SaveFailure::None;
    // The write running on the writer thread, if any.
    std::unique_ptr<BackgroundWrite> _background;
    bool _backgroundAllowed = true;
};

}  // namespace engine
