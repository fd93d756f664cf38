#include "engine/prefs/store_backups.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <system_error>
#include <utility>

#include "engine/prefs/memory_preferences.h"
#include "engine/prefs/sqlite_entries.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* PREFIX = "preferences-";
constexpr const char* SUFFIX = ".sqlite3";
// Where a copy is written before it takes its name; no backup is ever called so.
constexpr const char* PARTIAL = "preferences.partial";

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Flushes a file or a folder (the rename of a file in it) to the disk.
bool Sync(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void RemoveWithJournal(const fs::path& path) {
    std::error_code ec;
    for (const char* companion : {"", "-journal", "-wal", "-shm"}) fs::remove(path.string() + companion, ec);
}

// A read-only connection to a store, on which it is checked and read.
class Reader {
public:
    explicit Reader(const fs::path& path) {
        if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            _error = _db ? sqlite3_errmsg(_db) : "out of memory";
            return;
        }
        sqlite3_busy_timeout(_db, 2000);
    }
    ~Reader() { sqlite3_close(_db); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // SQLite's check, then every entry; a file without the table holds no entries.
    bool Read(MemoryPreferences::Table& entries, std::string& error) {
        return Check(error) && ReadEntries(entries, error);
    }

    // Whether the file opens and passes SQLite's full check, as the store does before it plays one.
    bool Check(std::string& error) {
        if (!_error.empty()) {
            error = _error;
            return false;
        }
        sqlite3_stmt* statement = nullptr;
        bool ok = sqlite3_prepare_v2(_db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
                  sqlite3_step(statement) == SQLITE_ROW;
        if (ok) {
            const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            ok = answer && std::string(answer) == "ok";
            if (!ok) error = std::string("it fails its check: ") + (answer ? answer : "");
        } else {
            error = sqlite3_errmsg(_db);
        }
        sqlite3_finalize(statement);
        return ok;
    }

    // Every entry, unchecked: what it reads counts only once the file passes its check.
    bool ReadEntries(MemoryPreferences::Table& entries, std::string& error) {
        if (!_error.empty()) {
            error = _error;
            return false;
        }
        std::vector<std::pair<std::string, std::string>> rows;
        const bool read = ReadSqliteEntries(_db, rows);
        // A file without our table holds no entries; that is for the owner's rule to judge.
        if (!read && sqlite3_errcode(_db) != SQLITE_ERROR) {
            error = sqlite3_errmsg(_db);
            return false;
        }
        for (auto& [key, value] : rows) entries.insert_or_assign(std::move(key), std::move(value));
        return true;
    }

    bool CopyInto(const fs::path& to, std::string& error) {
        sqlite3_stmt* vacuum = nullptr;
        const bool ok = sqlite3_prepare_v2(_db, "VACUUM INTO ?1", -1, &vacuum, nullptr) == SQLITE_OK &&
                        sqlite3_bind_text(vacuum, 1, to.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                        sqlite3_step(vacuum) == SQLITE_DONE;
        if (!ok) error = sqlite3_errmsg(_db);
        sqlite3_finalize(vacuum);
        return ok;
    }

private:
    sqlite3* _db = nullptr;
    std::string _error;
};

}  // namespace

StoreBackups::StoreBackups(fs::path dataDir, WorthKeeping worthKeeping)
    : _copies(std::move(dataDir) / FOLDER, PREFIX, SUFFIX), _worthKeeping(std::move(worthKeeping)) {}

StoreBackups::Result StoreBackups::Take(const fs::path& store) const {
    std::error_code ec;
    if (!fs::exists(store, ec)) return {Outcome::NotNeeded, {}, "there is no store " + Quoted(store)};
    Reader reader(store);
    MemoryPreferences::Table entries;
    std::string why;
    if (!reader.Read(entries, why)) return {Outcome::Failed, {}, why};
    if (!_worthKeeping(MemoryPreferences(entries), why)) return {Outcome::NotNeeded, {}, why};
    const std::vector<fs::path> copies = Newest();
    if (!copies.empty()) {
        // A store played since its last backup differs from it, which its entries show without
        // the whole file's check; only a copy that holds the same must pass that check too.
        MemoryPreferences::Table newest;
        std::string ignored;
        Reader copy(copies.front());
        if (copy.ReadEntries(newest, ignored) && newest == entries && copy.Check(ignored))
            return {Outcome::NotNeeded, copies.front(),
                    "it holds what the newest backup " + Quoted(copies.front()) + " holds"};
    }
    fs::create_directories(folder(), ec);
    // Written under a name no backup has, flushed, and only then named: a kill at any moment
    // leaves no partial file among the backups.
    const fs::path partial = folder() / PARTIAL;
    RemoveWithJournal(partial);
    if (!reader.CopyInto(partial, why) || !Sync(partial)) {
        if (why.empty()) why = "the copy cannot be flushed to the disk";
        RemoveWithJournal(partial);
        return {Outcome::Failed, {}, why};
    }
    // The oldest makes room before the whole copy is named, so a kill on either side of the
    // rename leaves at most KEPT backups, however many starts in a row are cut short; the store
    // itself still holds what the new copy holds meanwhile.
    _copies.Prune(KEPT - 1);
    const fs::path target = _copies.Next();
    fs::rename(partial, target, ec);
    if (ec) {
        RemoveWithJournal(partial);
        return {Outcome::Failed, {}, ec.message()};
    }
    Sync(folder());
    return {Outcome::Taken, target, {}};
}

std::vector<fs::path> StoreBackups::Newest() const {
    return _copies.Newest();
}

bool StoreBackups::Holds(const fs::path& copy, std::string& why) const {
    MemoryPreferences::Table entries;
    return Reader(copy).Read(entries, why) && _worthKeeping(MemoryPreferences(entries), why);
}

bool StoreBackups::Restore(const fs::path& copy, const fs::path& store, std::string& error) {
    const fs::path partial = store.string() + ".restoring";
    std::error_code ec;
    RemoveWithJournal(partial);
    fs::copy_file(copy, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec && !Sync(partial)) ec = std::make_error_code(std::errc::io_error);
    if (!ec) {
        // A journal left beside the store would be replayed into the copy.
        for (const char* companion : {"-wal", "-shm"}) fs::remove(store.string() + companion, ec);
        fs::rename(partial, store, ec);
    }
    if (ec) {
        error = ec.message();
        RemoveWithJournal(partial);
        return false;
    }
    Sync(store.parent_path());
    return true;
}

}  // namespace engine
