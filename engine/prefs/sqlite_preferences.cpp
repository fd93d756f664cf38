#include "engine/prefs/sqlite_preferences.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/numbered_copies.h"
#include "engine/prefs/sqlite_entries.h"

namespace engine {

// An SQLite error with its code, since only some codes mean that the file itself is bad.
struct SqliteFailure {
    int code = SQLITE_OK;
    std::string message;
    // The operating system's error behind an I/O failure, such as ENOSPC.
    int systemError = 0;

    SaveFailure Kind() const {
        switch (code & 0xff) {
            case SQLITE_READONLY:
                return SaveFailure::ReadOnly;
            case SQLITE_FULL:
                return SaveFailure::DiskFull;
            default:
                break;
        }
        return Preferences::FailureOfSystemError(systemError);
    }

    bool MeansDamagedFile() const {
        switch (code & 0xff) {
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT:
            case SQLITE_FORMAT:
            // Our fixed statements fail this way only on a table that is not ours.
            case SQLITE_ERROR:
                return true;
            default:
                return false;
        }
    }
};

namespace {

namespace fs = std::filesystem;

// The file's companions: SQLite finds them by these suffixes, so a moved store keeps them.
constexpr std::string_view WAL_SUFFIX = "-wal";
constexpr std::string_view SHM_SUFFIX = "-shm";

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// The copies of damaged stores beside the store, the newest DAMAGED_KEPT of them kept.
NumberedCopies DamagedCopies(const fs::path& path) {
    return NumberedCopies(path.parent_path(), path.filename().string() + ".damaged-", "");
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

void Record(sqlite3* db, SqliteFailure& failure) {
    failure.code = sqlite3_errcode(db);
    failure.message = sqlite3_errmsg(db);
    failure.systemError = sqlite3_system_errno(db);
}

bool Execute(sqlite3* db, const char* sql, SqliteFailure& failure) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Record(db, failure);
    return false;
}

// Runs a statement that answers with one text, such as a pragma.
bool QueryText(sqlite3* db, const char* sql, std::string& answer, SqliteFailure& failure) {
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
              sqlite3_step(statement) == SQLITE_ROW;
    if (ok) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        answer = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        Record(db, failure);
    }
    sqlite3_finalize(statement);
    return ok;
}

bool ReadEntries(sqlite3* db, std::vector<std::pair<std::string, std::string>>& entries,
                 SqliteFailure& failure) {
    if (ReadSqliteEntries(db, entries)) return true;
    Record(db, failure);
    return false;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt*& statement, SqliteFailure& failure) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) return true;
    Record(db, failure);
    return false;
}

bool Run(sqlite3* db, sqlite3_stmt* statement, SqliteFailure& failure) {
    int step = sqlite3_step(statement);
    if (step != SQLITE_DONE) Record(db, failure);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return step == SQLITE_DONE;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// A statement about the identity's row, the key bound as ?1.
bool RunWithKey(sqlite3* db, const char* sql, SqliteFailure& failure) {
    sqlite3_stmt* statement = nullptr;
    if (!Prepare(db, sql, statement, failure)) return false;
    BindText(statement, 1, SqlitePreferences::IDENTITY_KEY);
    const bool ran = Run(db, statement, failure);
    sqlite3_finalize(statement);
    return ran;
}

// The store's path as an SQLite URI, for opening it with parameters.
std::string Uri(const fs::path& path) {
    std::string uri = "file:";
    for (char c : path.string()) {
        // The few characters that mean something in a URI.
        if (c == '%' || c == '?' || c == '#') {
            constexpr char HEX[] = "0123456789ABCDEF";
            uri += {'%', HEX[static_cast<unsigned char>(c) >> 4], HEX[c & 0xF]};
        } else {
            uri += c;
        }
    }
    return uri;
}

// The identity a store records of itself, read on a connection of its own: with `withJournal`
// false, as its last checkpoint left it (an immutable file is read without its journal). Empty
// when the store holds none or cannot be read.
std::string StoredIdentity(const fs::path& path, bool withJournal) {
    sqlite3* db = nullptr;
    std::string identity;
    const std::string name = withJournal ? Uri(path) : Uri(path) + "?immutable=1";
    if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &statement, nullptr) ==
            SQLITE_OK) {
            BindText(statement, 1, SqlitePreferences::IDENTITY_KEY);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                if (text) identity = reinterpret_cast<const char*>(text);
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return identity;
}

// A journal left beside the store by a run that was killed is replayed into it at the next open.
// One that belongs to another store (copied here by hand, or left by a file since replaced) would
// turn this game into that one: it records another identity than the store's own, and is moved
// aside with its index before the store is opened. A store of an earlier build, with no identity
// in its last checkpoint, cannot be told from another and keeps its journal.
void SetAsideForeignJournal(const fs::path& store) {
    const fs::path journal = WithSuffix(store, WAL_SUFFIX);
    std::error_code error;
    if (!Exists(journal) || fs::file_size(journal, error) == 0 || error) return;
    const std::string own = StoredIdentity(store, false);
    if (own.empty()) return;
    const std::string replayed = StoredIdentity(store, true);
    if (replayed == own) return;
    const fs::path aside = DamagedCopies(store).Next();
    fs::rename(journal, WithSuffix(aside, WAL_SUFFIX), error);
    if (!error && Exists(WithSuffix(store, SHM_SUFFIX)))
        fs::rename(WithSuffix(store, SHM_SUFFIX), WithSuffix(aside, SHM_SUFFIX), error);
    Log::Error("The journal " + Quoted(journal) + " belongs to another store (" +
               (replayed.empty() ? std::string("it records no identity") : "identity " + replayed) +
               ", not " + own + "); " +
               (error ? "it could not be moved aside: " + error.message()
                      : "moved it to " + Quoted(WithSuffix(aside, WAL_SUFFIX))) +
               ".");
}

// A run on a store that could only be read leaves its journal files as read-only as the store was.
// Once the store can be written again they would keep every write failing, so they take the
// store's rights again; the shared-memory index, which SQLite rebuilds from the journal, goes if
// it cannot. Only one copy of the game plays from a data folder, so nothing else has them open.
void MatchJournalRights(const fs::path& store) {
    if (::access(store.c_str(), W_OK) != 0) return;
    std::error_code error;
    const fs::perms rights = fs::status(store, error).permissions();
    if (error) return;
    for (std::string_view suffix : {WAL_SUFFIX, SHM_SUFFIX}) {
        const fs::path companion = WithSuffix(store, suffix);
        if (!Exists(companion) || ::access(companion.c_str(), W_OK) == 0) continue;
        fs::permissions(companion, rights, error);
        if (::access(companion.c_str(), W_OK) == 0) {
            Log::Info("The journal file " + Quoted(companion) + " can be written again, as the store can.");
        } else if (suffix == SHM_SUFFIX && fs::remove(companion, error)) {
            Log::Info("The journal index " + Quoted(companion) +
                      " could only be read; it was removed for "
                      "SQLite to rebuild.");
        }
    }
}

}  // namespace

SqlitePreferences::SqlitePreferences(const fs::path& dataDir) : _path(dataDir / FILE_NAME) {
    std::error_code ignored;
    fs::create_directories(dataDir, ignored);

    SqliteFailure failure;
    if (Open(failure)) return;
    Close();
    // A store that is merely busy, full or unwritable is the player's good data: leave it be,
    // and play it from a read-only connection if it can at least be read.
    if (Exists(_path) && !failure.MeansDamagedFile()) {
        SqliteFailure readFailure;
        if (OpenForReading(readFailure)) {
            SetWriteFailure(failure.Kind());
            Log::Error("Preferences store " + Quoted(_path) + " can be read but not written (" +
                       failure.message + "); its values are loaded and every commit tries again.");
            return;
        }
        Close();
        SetWriteFailure(failure.Kind());
        Log::Error("Preferences store " + Quoted(_path) + " cannot be opened (" + failure.message +
                   "); it is left as it is and this run will not be saved.");
        return;
    }
    if (Exists(_path) && !MoveAside(failure.message)) return;
    if (!Open(failure)) {
        Close();
        SetWriteFailure(failure.Kind());
        Log::Error("Preferences store " + Quoted(_path) + " cannot be created (" + failure.message +
                   "); this run will not be saved.");
    }
}

SqlitePreferences::~SqlitePreferences() {
    CollectBackgroundSave(true);
    Close();
}

bool SqlitePreferences::Open(SqliteFailure& failure, bool load) {
    MatchJournalRights(_path);
    SetAsideForeignJournal(_path);
    if (sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        failure = {SQLITE_CANTOPEN, _db ? sqlite3_errmsg(_db) : "out of memory",
                   _db ? sqlite3_system_errno(_db) : 0};
        return false;
    }
    // SQLite quietly opens a file it may not write for reading only; the first write would fail.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        failure = {SQLITE_READONLY, "the file cannot be written", EACCES};
        return false;
    }
    // Another copy of the game may be checkpointing; waiting a little beats failing the open.
    sqlite3_busy_timeout(_db, 2000);
    // Closing checkpoints and deletes the journal, which must not happen to a file that fails the
    // checks below: it is moved aside with its journal as found.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Everything is read and checked before the first write, so a file that turns out not to be
    // ours is moved aside exactly as it was found. A damaged tree or index can read fine now and
    // fail the first write of the run, hence the full check (the quick one passes some of them).
    std::string check;
    if (!QueryText(_db, "PRAGMA integrity_check", check, failure)) return false;
    if (check != "ok") {
        failure = {SQLITE_CORRUPT, "integrity check: " + check};
        return false;
    }
    // Another program's database is not ours to add a table to: it is moved aside as found.
    std::string foreign;
    if (!QueryText(_db, "SELECT count(*) FROM sqlite_master WHERE tbl_name <> 'entries'", foreign, failure))
        return false;
    if (foreign != "0") {
        failure = {SQLITE_FORMAT, "it is not a preferences store: it holds tables of another program"};
        return false;
    }
    std::vector<std::pair<std::string, std::string>> entries;
    if (!Execute(_db, "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
                 failure) ||
        !ReadEntries(_db, entries, failure)) {
        return false;
    }
    std::string journalMode;
    if (!QueryText(_db, "PRAGMA journal_mode=WAL", journalMode, failure)) return false;
    if (journalMode != "wal") {
        failure = {SQLITE_CANTOPEN, "journal mode " + journalMode + " instead of wal"};
        return false;
    }
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (!Execute(_db, "PRAGMA synchronous=FULL", failure) ||
        !Prepare(_db,
                 "INSERT INTO entries(key, value) VALUES(?1, ?2) "
                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                 _upsert, failure) ||
        !Prepare(_db, "DELETE FROM entries WHERE key = ?1", _remove, failure)) {
        return false;
    }
    const auto identity = std::find_if(entries.begin(), entries.end(),
                                       [](const auto& entry) { return entry.first == IDENTITY_KEY; });
    if (identity == entries.end()) {
        // Written once and checkpointed at once, so that the file itself records whose journal
        // may be replayed into it.
        if (!RunWithKey(_db, "INSERT INTO entries(key, value) VALUES(?1, lower(hex(randomblob(16))))",
                        failure) ||
            !Execute(_db, "PRAGMA wal_checkpoint(TRUNCATE)", failure)) {
            return false;
        }
    } else {
        entries.erase(identity);
    }
    if (load) {
        for (auto& [key, value] : entries) LoadStored(std::move(key), std::move(value));
    }
    return true;
}

bool SqlitePreferences::OpenForReading(SqliteFailure& failure) {
    // With its journal first; a journal that cannot be shared (its files belong to someone else)
    // leaves the last checkpoint, read as a file that nothing changes.
    const std::string uri = Uri(_path);
    for (const std::string& name : {uri, uri + "?immutable=1"}) {
        Close();
        if (sqlite3_open_v2(name.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK) {
            Record(_db, failure);
            continue;
        }
        std::string check;
        std::vector<std::pair<std::string, std::string>> entries;
        if (!QueryText(_db, "PRAGMA quick_check", check, failure) || check != "ok" ||
            !ReadEntries(_db, entries, failure)) {
            continue;
        }
        for (auto& [key, value] : entries) LoadStored(std::move(key), std::move(value));
        return true;
    }
    return false;
}

bool SqlitePreferences::ReopenForWriting() {
    sqlite3* reading = std::exchange(_db, nullptr);
    SqliteFailure failure;
    // What this run holds in memory is newer than the file, so nothing is loaded again.
    if (Open(failure, false)) {
        sqlite3_close(reading);
        Log::Info("Preferences store " + Quoted(_path) + " can be written again.");
        return true;
    }
    Close();
    _db = reading;
    return false;
}

void SqlitePreferences::Close() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_remove);
    sqlite3_close(_db);
    _upsert = nullptr;
    _remove = nullptr;
    _db = nullptr;
}

bool SqlitePreferences::MoveAside(std::string_view reason) {
    Close();
    const NumberedCopies damaged = DamagedCopies(_path);
    const fs::path aside = damaged.Next();
    std::error_code error;
    fs::rename(_path, aside, error);
    // The journal belongs to the moved file: left behind, SQLite would replay it into the fresh one.
    for (std::string_view suffix : {WAL_SUFFIX, SHM_SUFFIX}) {
        if (error || !Exists(WithSuffix(_path, suffix))) continue;
        fs::rename(WithSuffix(_path, suffix), WithSuffix(aside, suffix), error);
    }
    if (error) {
        Log::Error("Preferences store " + Quoted(_path) + " cannot be read (" + std::string(reason) +
                   ") nor moved aside (" + error.message() +
                   "); it is left as it is and this run will not be saved.");
        return false;
    }
    Log::Error("Preferences store " + Quoted(_path) + " cannot be read (" + std::string(reason) +
               "); moved it to " + Quoted(aside) + " and starting with a fresh store.");
    _movedDamagedAside = true;
    damaged.Prune(DAMAGED_KEPT);
    return true;
}

SaveFailure SqlitePreferences::WriteChanges(bool clearFirst, std::span<const Change> changes) {
    // A store opened for reading only tries again at each flush: the player may have fixed the
    // file's rights in the meantime.
    if (_db && !_upsert && !ReopenForWriting()) {
        Log::Error("Preferences could not be saved to " + Quoted(_path) + ": it can only be read.");
        return WriteFailure() == SaveFailure::None ? SaveFailure::ReadOnly : WriteFailure();
    }
    // No store could be made: the reason found then (a full disk, say) stays the reason.
    if (!_db) return WriteFailure() == SaveFailure::None ? SaveFailure::Unwritable : WriteFailure();
    SqliteFailure failure;
    bool ok = Execute(_db, "BEGIN IMMEDIATE", failure);
    if (ok && clearFirst) ok = RunWithKey(_db, "DELETE FROM entries WHERE key <> ?1", failure);
    for (auto change = changes.begin(); ok && change != changes.end(); ++change) {
        sqlite3_stmt* statement = change->value ? _upsert : _remove;
        BindText(statement, 1, change->key);
        if (change->value) BindText(statement, 2, *change->value);
        ok = Run(_db, statement, failure);
    }
    if (ok) ok = Execute(_db, "COMMIT", failure);
    if (ok) return SaveFailure::None;
    if (!sqlite3_get_autocommit(_db)) {
        SqliteFailure ignored;
        Execute(_db, "ROLLBACK", ignored);
    }
    Log::Error("Preferences could not be saved to " + Quoted(_path) + ": " + failure.message);
    return failure.Kind();
}

SaveFailure SqlitePreferences::PreserveStoredCopy() {
    if (!_db) return SaveFailure::Unwritable;
    const NumberedCopies damaged = DamagedCopies(_path);
    const fs::path copyPath = damaged.Next();
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(copyPath.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
              SQLITE_OK;
    // The backup reads through our connection, so what still sits in the WAL is copied too.
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", _db, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    }
    SqliteFailure failure{SQLITE_NOMEM, "out of memory"};
    if (copy) Record(copy, failure);
    ok = sqlite3_close(copy) == SQLITE_OK && ok;
    if (!ok) {
        std::error_code ignored;
        fs::remove(copyPath, ignored);
        Log::Error("Preferences store " + Quoted(_path) + " could not be copied to " + Quoted(copyPath) +
                   " (" + failure.message + "); it is left unchanged until a copy succeeds.");
        return failure.Kind();
    }
    Log::Info("Preferences store " + Quoted(_path) + " copied to " + Quoted(copyPath) +
              " before it is written, since part of it could not be read.");
    damaged.Prune(DAMAGED_KEPT);
    return SaveFailure::None;
}

}  // namespace engine
