#include "engine/prefs/store_backups.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/app/engine.h"
#include "engine/core/clock.h"
#include "engine/prefs/sqlite_preferences.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Worth keeping: a store that holds "k".
bool HoldsK(const Preferences& entries, std::string& why) {
    if (entries.Has("k")) return true;
    why = "no k";
    return false;
}

class StoreBackupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stratum-backups-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Clock::UseVirtual(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{9});
    }
    void TearDown() override {
        fs::remove_all(dir);
        Engine::Reset();
    }
    void Store(const std::string& key, const std::string& value) {
        SqlitePreferences prefs(dir);
        prefs.Set(key, value);
        ASSERT_TRUE(prefs.Save());
    }
    StoreBackups::Result Take() const { return backups.Take(dir / SqlitePreferences::FILE_NAME); }
    std::optional<std::string> StoredIn(const fs::path& copy) {
        fs::create_directories(dir / "open");
        fs::copy_file(copy, dir / "open" / SqlitePreferences::FILE_NAME,
                      fs::copy_options::overwrite_existing);
        return SqlitePreferences(dir / "open").Get("k");
    }

    fs::path dir;
    StoreBackups backups{dir, HoldsK};
};

// The copies are ordered by when they were written, whatever the clock said: a start with the
// clock a year ahead and then back pushes none of the later copies out.
TEST_F(StoreBackupsTest, TheNewestFiveWrittenAreKeptWhateverTheClockSays) {
    backups = StoreBackups(dir, HoldsK);
    for (int i = 0; i < 7; ++i) {
        Store("k", std::to_string(i));
        Clock::Advance(i == 1 ? std::chrono::hours{24 * 365} : std::chrono::minutes{1});
        if (i == 2) Clock::Advance(-std::chrono::hours{24 * 365});
        const StoreBackups::Result result = Take();
        ASSERT_EQ(result.outcome, StoreBackups::Outcome::Taken) << result.why;
    }
    const auto copies = backups.Newest();
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_EQ(StoredIn(copies.front()), "6");
    EXPECT_EQ(StoredIn(copies.back()), "2");
    EXPECT_EQ(copies.front().filename(), "preferences-20261223T090600Z-7.sqlite3");
    EXPECT_EQ(backups.TimeOf(copies.front()), "23 Dec 2026, 09:06 UTC");
    // Nothing but the copies is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(backups.folder()), fs::directory_iterator()), 5);
}

TEST_F(StoreBackupsTest, OnlyAStoreWorthKeepingThatDiffersFromTheNewestCopyIsCopied) {
    backups = StoreBackups(dir, HoldsK);
    EXPECT_EQ(Take().outcome, StoreBackups::Outcome::NotNeeded);  // no store
    Store("other", "1");
    EXPECT_EQ(Take().outcome, StoreBackups::Outcome::NotNeeded);  // nothing worth keeping
    Store("k", "1");
    EXPECT_EQ(Take().outcome, StoreBackups::Outcome::Taken);
    EXPECT_EQ(Take().outcome, StoreBackups::Outcome::NotNeeded);  // the same as the newest
    EXPECT_EQ(backups.Newest().size(), 1u);
    std::ofstream(dir / SqlitePreferences::FILE_NAME, std::ios::trunc)
        << "not a database, whatever its name says";
    EXPECT_EQ(Take().outcome, StoreBackups::Outcome::Failed);
    EXPECT_EQ(backups.Newest().size(), 1u);
}

// A newest copy whose entries still read as the store's but whose file fails its check (here its
// key index is gone bad) is no copy of the store: a whole one is taken.
TEST_F(StoreBackupsTest, ANewestCopyThatFailsItsCheckIsNoCopyOfTheStore) {
    backups = StoreBackups(dir, HoldsK);
    Store("k", "1");
    ASSERT_EQ(Take().outcome, StoreBackups::Outcome::Taken);
    const fs::path damaged = backups.Newest().front();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(damaged.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    auto firstInt = [db](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return value;
    };
    const int indexPage = firstInt("SELECT rootpage FROM sqlite_master WHERE type = 'index'");
    const int pageSize = firstInt("PRAGMA page_size");
    ASSERT_GT(indexPage, 1);
    ASSERT_GT(pageSize, 0);
    {
        std::fstream file(damaged, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(indexPage - 1) * pageSize);
        file << std::string(static_cast<size_t>(pageSize), '\xff');
    }
    // Its entries still read, without the index, as the store's.
    EXPECT_EQ(firstInt("SELECT value FROM entries NOT INDEXED WHERE key = 'k'"), 1);
    sqlite3_close(db);

    const StoreBackups::Result result = Take();
    EXPECT_EQ(result.outcome, StoreBackups::Outcome::Taken) << result.why;
    EXPECT_EQ(backups.Newest().size(), 2u);
    EXPECT_EQ(StoredIn(backups.Newest().front()), "1");
}

// A copy that is empty (a kill of an earlier build as it wrote), of another program or holding
// nothing worth keeping is never one to restore.
TEST_F(StoreBackupsTest, OnlyACopyThatOpensWithSomethingWorthKeepingHoldsAGame) {
    backups = StoreBackups(dir, HoldsK);
    Store("k", "1");
    ASSERT_EQ(Take().outcome, StoreBackups::Outcome::Taken);
    const fs::path good = backups.Newest().front();
    std::string why;
    EXPECT_TRUE(backups.Holds(good, why)) << why;
    std::ofstream(backups.folder() / "preferences-20261223T100000Z.sqlite3");
    EXPECT_FALSE(backups.Holds(backups.folder() / "preferences-20261223T100000Z.sqlite3", why));
    std::ofstream(backups.folder() / "garbage.sqlite3") << std::string(4096, 'x');
    EXPECT_FALSE(backups.Holds(backups.folder() / "garbage.sqlite3", why));

    // Restoring puts the copy in place of the store, its stale journal gone.
    Store("k", "2");
    std::ofstream(dir / (std::string(SqlitePreferences::FILE_NAME) + "-wal")) << "stale";
    ASSERT_TRUE(StoreBackups::Restore(good, dir / SqlitePreferences::FILE_NAME, why)) << why;
    EXPECT_FALSE(fs::exists(dir / (std::string(SqlitePreferences::FILE_NAME) + "-wal")));
    EXPECT_EQ(SqlitePreferences(dir).Get("k"), "1");
}

}  // namespace
}  // namespace engine
