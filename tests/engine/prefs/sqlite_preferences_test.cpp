#include "engine/prefs/sqlite_preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Table = std::map<std::string, std::string>;

// A second connection, as another process would see the file.
class RawDatabase {
public:
    explicit RawDatabase(const fs::path& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &_db), SQLITE_OK); }
    ~RawDatabase() { sqlite3_close(_db); }

    void Execute(const char* sql) {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(_db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
        // Freeing null is allowed, so the success path needs no check.
        sqlite3_free(message);
    }

    // The preferences, without the row in which the store records its identity.
    Table Entries() {
        Table entries;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_db, "SELECT key, value FROM entries WHERE key <> 'store identity'", -1,
                                     &statement, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            entries[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        }
        sqlite3_finalize(statement);
        return entries;
    }

private:
    sqlite3* _db = nullptr;
};

// A file that cannot be opened reads as an empty string, which lets callers compare journals that
// may not exist.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const fs::path& path, std::string_view content) {
    std::ofstream(path, std::ios::binary) << content;
}

Table Contents(const Preferences& prefs) {
    Table contents;
    // Get is dereferenced unchecked because the key has just come from Keys.
    for (const std::string& key : prefs.Keys()) contents[key] = *prefs.Get(key);
    return contents;
}

class SqlitePreferencesTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real directory name afterwards.
        std::string pattern = (fs::temp_directory_path() / "stratum-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path StorePath() const { return _dir / SqlitePreferences::FILE_NAME; }

    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(_dir)) {
            const std::string name = entry.path().filename().string();
            // The journal and shared-memory files that SQLite puts beside a database carry its
            // name plus a suffix; leaving them out makes one moved or copied store count once.
            if (name.starts_with("preferences.sqlite3.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path _dir;
};

TEST_F(SqlitePreferencesTest, ReopeningFindsExactlyWhatWasFlushed) {
    {
        SqlitePreferences prefs(_dir);
        ASSERT_TRUE(prefs.IsPersistent());
        prefs.Set("a", "1");
        prefs.Set("b", "two \"quoted\"");
        prefs.Set("c", "3");
        ASSERT_TRUE(prefs.Save());
        // These three changes are never saved and must be gone when the next block opens the
        // store.
        prefs.Set("a", "unsaved");
        prefs.Delete("b");
        prefs.Set("d", "unsaved");
    }
    {
        SqlitePreferences prefs(_dir);
        EXPECT_EQ(Contents(prefs), (Table{{"a", "1"}, {"b", "two \"quoted\""}, {"c", "3"}}));
        prefs.Delete("b");
        prefs.Set("c", "33");
        ASSERT_TRUE(prefs.Save());
    }
    {
        SqlitePreferences prefs(_dir);
        EXPECT_EQ(Contents(prefs), (Table{{"a", "1"}, {"c", "33"}}));
        // The deletion and the write after it go out in one Save, so "z" must survive the
        // clearing.
        prefs.DeleteAll();
        prefs.Set("z", "last");
        ASSERT_TRUE(prefs.Save());
    }
    SqlitePreferences prefs(_dir);
    EXPECT_EQ(Contents(prefs), (Table{{"z", "last"}}));
}

TEST_F(SqlitePreferencesTest, FlushIsOneTransactionThatWritesAllOrNothing) {
    {
        SqlitePreferences prefs(_dir);
        prefs.Set("old", "kept");
        ASSERT_TRUE(prefs.Save());
    }
    // Opened after the first block has created the entries table, which the trigger needs.
    RawDatabase raw(StorePath());
    // The trigger makes SQLite reject one key among 27 inserts. If the flush were not a single
    // transaction, some of the letters or the deletion of "old" could already be stored when it
    // fails.
    raw.Execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'refused' "
        "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");

    SqlitePreferences prefs(_dir);
    for (char key = 'a'; key <= 'z'; ++key) prefs.Set(std::string(1, key), "new");
    prefs.Set("refused", "x");
    prefs.Delete("old");
    {
        LogCapture log;
        EXPECT_FALSE(prefs.Save());
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_NE(log.Entries()[0].message.find("refused by test"), std::string::npos);
    }
    EXPECT_EQ(raw.Entries(), (Table{{"old", "kept"}}));

    // The refused changes are still pending and go out whole with the next flush.
    raw.Execute("DROP TRIGGER refuse");
    ASSERT_TRUE(prefs.Save());
    Table expected;
    for (char key = 'a'; key <= 'z'; ++key) expected[std::string(1, key)] = "new";
    expected["refused"] = "x";
    EXPECT_EQ(raw.Entries(), expected);
}

// Another game's journal copied beside this store is never replayed into it: it is moved aside,
// and the store opens as its last checkpoint left it.
TEST_F(SqlitePreferencesTest, AJournalOfAnotherStoreIsSetAsideNotReplayed) {
    {
        SqlitePreferences mine(_dir);
        mine.Set("game", "mine");
        ASSERT_TRUE(mine.Save());
    }
    const fs::path other = _dir / "other";
    SqlitePreferences theirs(other);
    theirs.Set("game", "theirs");
    ASSERT_TRUE(theirs.Save());
    const std::string journal = ReadFile((other / SqlitePreferences::FILE_NAME).string() + "-wal");
    ASSERT_FALSE(journal.empty());
    WriteFile(StorePath().string() + "-wal", journal);

    LogCapture log;
    SqlitePreferences prefs(_dir);
    EXPECT_EQ(Contents(prefs), (Table{{"game", "mine"}}));
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Entries()[0].message.find("belongs to another store"), std::string::npos);
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(_dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("preferences.sqlite3.damaged-") && name.ends_with("-wal"))
            aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0].string()), journal) << "the journal is kept as it was";
}

using SqlitePreferencesDeathTest = SqlitePreferencesTest;

TEST_F(SqlitePreferencesDeathTest, AProcessEndedAbruptlyLeavesTheLastFlushIntact) {
    // The block runs in a child process. _Exit skips destructors, so the connection is not closed
    // and the journal stays on disk, as after a crash.
    EXPECT_EXIT(
        {
            SqlitePreferences prefs(_dir);
            prefs.Set("flushed", "yes");
            prefs.Save();
            prefs.Set("flushed", "overwritten but never flushed");
            prefs.Set("pending", "lost");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::exists(fs::path(StorePath().string() + "-wal"))) << "the connection was never closed";

    LogCapture log;
    SqlitePreferences prefs(_dir);
    // Opening the store must recover the flushed value from the leftover journal, without treating
    // that journal as damage.
    EXPECT_EQ(Contents(prefs), (Table{{"flushed", "yes"}}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// One way to spoil a store: make writes the file at the path, and name becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct UnreadableStore {
    const char* name;
    void (*make)(const fs::path& path);
};

const UnreadableStore UNREADABLE_STORES[] = {
    {"GarbageBytes",
     [](const fs::path& path) {
         WriteFile(path, std::string(4096, '\x5A') + "not a database at all");
         // A journal beside the garbage shows that both files move together.
         WriteFile(path.string() + "-wal", "a journal that belongs to the garbage");
     }},
    {"SqliteHeaderThenGarbage",
     [](const fs::path& path) {
         // The explicit length of 16 keeps the zero byte that ends the SQLite header string;
         // without it the string would stop at 15 characters.
         WriteFile(path, std::string("SQLite format 3\0", 16) + std::string(1000, '\x7F'));
     }},
    {"ForeignTable",
     [](const fs::path& path) { RawDatabase(path).Execute("CREATE TABLE entries(id INTEGER, blob BLOB)"); }},
    // Its pages pass SQLite's quick check and its entries read, but its tree breaks at the first
    // write, after the switch to the write-ahead log has already rewritten its header.
    {"DamagedTreeThatReadsFine",
     [](const fs::path& path) {
         fs::copy_file(fs::path(STRATUM_TEST_FIXTURES_DIR) / "prefs" / "damaged_tree.sqlite3", path);
     }},
};

class UnreadableStoreTest : public SqlitePreferencesTest,
                            public testing::WithParamInterface<UnreadableStore> {};

TEST_P(UnreadableStoreTest, IsMovedAsideWholeAndAFreshStoreStarts) {
    GetParam().make(StorePath());
    // Both files are read before the store is opened, since opening it moves them away.
    const std::string original = ReadFile(StorePath());
    const std::string originalWal = ReadFile(StorePath().string() + "-wal");

    LogCapture log;
    {
        SqlitePreferences prefs(_dir);
        EXPECT_TRUE(prefs.IsPersistent());
        EXPECT_TRUE(prefs.Keys().empty());
        prefs.Set("money", "AQA=");
        EXPECT_TRUE(prefs.Save());
    }
    // Exactly one error: the move is reported once, and the Save into the fresh store adds none.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Entries()[0].message.find("moved it to"), std::string::npos) << log.Entries()[0].message;

    const std::vector<fs::path> aside = DamagedFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), original);
    // The journal must keep the name of its database plus "-wal", or SQLite would not find it
    // again. In the cases without a journal both sides are empty.
    EXPECT_EQ(ReadFile(aside[0].string() + "-wal"), originalWal);
    EXPECT_EQ(Contents(SqlitePreferences(_dir)), (Table{{"money", "AQA="}}));
}

// Eight damaged starts in a row keep the newest five copies, each with its journal, and nothing of
// the three oldest.
TEST_F(SqlitePreferencesTest, TheNewestFiveDamagedCopiesAreKept) {
    for (int start = 0; start < 8; ++start) {
        WriteFile(StorePath(), std::string(4096, '\x5A') + std::to_string(start));
        WriteFile(StorePath().string() + "-wal", "journal " + std::to_string(start));
        SqlitePreferences prefs(_dir);
        ASSERT_TRUE(prefs.MovedDamagedAside());
    }
    std::vector<std::string> kept;
    for (const fs::path& copy : DamagedFiles()) kept.push_back(ReadFile(copy.string() + "-wal"));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept,
              (std::vector<std::string>{"journal 3", "journal 4", "journal 5", "journal 6", "journal 7"}));
    // Nothing else is left: every file is the fresh store or one of the kept copies' files.
    const std::vector<fs::path> copies = DamagedFiles();
    for (const auto& entry : fs::directory_iterator(_dir)) {
        const std::string name = entry.path().string();
        EXPECT_TRUE(entry.path() == StorePath() || std::any_of(copies.begin(), copies.end(),
                                                               [&](const fs::path& c) {
                                                                   return name == c.string() ||
                                                                          name == c.string() + "-wal" ||
                                                                          name == c.string() + "-shm";
                                                               }))
            << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableStoreTest, testing::ValuesIn(UNREADABLE_STORES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferencesTest, WithoutAPlaceToStoreTheRunKeepsItsValuesAndReportsEverySave) {
    // A regular file stands where the store expects its directory, so nothing can be created
    // inside it.
    const fs::path notADirectory = _dir / "file";
    WriteFile(notADirectory, "in the way");
    LogCapture log;
    SqlitePreferences prefs(notADirectory);
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    prefs.Set("a", "1");
    EXPECT_EQ(prefs.Get("a"), "1");
    // Values work in memory, yet Save must not claim success, and the file in the way must stay
    // untouched.
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(ReadFile(notADirectory), "in the way");
}

TEST_F(SqlitePreferencesTest, PreservedCopyHoldsTheStoreBeforeTheFirstWriteIncludingItsJournal) {
    {
        SqlitePreferences prefs(_dir);
        prefs.Set("a", "checkpointed");
        ASSERT_TRUE(prefs.Save());
    }
    // Closing the connection above moved "a" into the main file. This one stays open, so "b" is
    // still only in the journal when the copy is taken, and copying the main file alone would lose
    // it.
    SqlitePreferences prefs(_dir);
    prefs.Set("b", "only in the journal");
    ASSERT_TRUE(prefs.Save());

    prefs.PreserveCopyBeforeNextWrite();
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(DamagedFiles().empty()) << "nothing was written, so nothing needed keeping";

    // The first real change after the request triggers the copy; the Save that follows must not
    // make a second one.
    prefs.Set("a", "replaced");
    ASSERT_TRUE(prefs.Save());
    prefs.Set("b", "replaced");
    ASSERT_TRUE(prefs.Save());

    const std::vector<fs::path> copies = DamagedFiles();
    ASSERT_EQ(copies.size(), 1u);
    // The copy opens as a database of its own and holds both old values, while the live store has
    // both new ones.
    EXPECT_EQ(RawDatabase(copies[0]).Entries(), (Table{{"a", "checkpointed"}, {"b", "only in the journal"}}));
    EXPECT_EQ(RawDatabase(StorePath()).Entries(), (Table{{"a", "replaced"}, {"b", "replaced"}}));
}

}  // namespace
}  // namespace engine
