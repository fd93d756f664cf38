#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteFailure;

// Preferences in `<data-dir>/preferences.sqlite3`: one table `entries(key, value)`, WAL journal
// and synchronous=FULL, so a commit that returned survives a kill or a power cut and one that did
// not leaves the previous state. A damaged file is moved aside, never deleted, and the run starts
// with a fresh store; a good file that cannot be written (another user's, a read-only disk) is
// read and played, and each flush tries to open it for writing again.
class SqlitePreferences final : public Preferences {
public:
    static constexpr std::string_view FILE_NAME = "preferences.sqlite3";
    // The row in which the store records its own identity, made when the store is made. It is the
    // store's and not one of its preferences: never loaded, and kept when everything is deleted.
    static constexpr std::string_view IDENTITY_KEY = "store identity";
    // Damaged stores moved aside or copied beside the store: the newest are kept.
    static constexpr size_t DAMAGED_KEPT = 5;

    explicit SqlitePreferences(const std::filesystem::path& dataDir);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    const std::filesystem::path& FilePath() const { return _path; }
    // False when no store could be opened or created: the run then keeps its values in memory
    // only, and every Save reports failure.
    bool IsPersistent() const { return _db != nullptr; }
    // True when the file found at opening was damaged and moved aside for a fresh store.
    bool MovedDamagedAside() const { return _movedDamagedAside; }
    // Closes the store and moves its file, with its journal, to a damaged copy beside it (logging
    // why); false, with the file left as it is, when it cannot be moved.
    bool MoveAside(std::string_view reason);

private:
    SaveFailure WriteChanges(bool clearFirst, std::span<const Change> changes) override;
    SaveFailure PreserveStoredCopy() override;
    // Only the writes touch the connection once the store is open.
    bool CanWriteInBackground() const override { return true; }

    // Opens the file for writing, checks it and, with `load`, fills the table from it.
    bool Open(SqliteFailure& failure, bool load = true);
    bool OpenForReading(SqliteFailure& failure);
    bool ReopenForWriting();
    void Close();

    std::filesystem::path _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _remove = nullptr;
    bool _movedDamagedAside = false;
};

}  // namespace engine
