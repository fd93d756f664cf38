/*
 * Checks the timed backup copies of a preferences store: how they are named, how many are kept,
 * and that an unusable store is refused. A virtual clock fixes the time, so file names can be
 * compared exactly.
 */
#include "engine/prefs/store_backups.h"

#include <gtest/gtest.h>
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

class StoreBackupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stratum-backups-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // Starts at 09:00 UTC; the expected names and times below are counted from here. The
        // directory is not created, so the missing-store test begins without it.
        Clock::UseVirtual(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{9});
    }
    void TearDown() override {
        fs::remove_all(dir);
        Engine::Reset();
    }
    // The store is opened and closed on each call, so no connection is left open when the backup
    // is taken.
    void Store(const std::string& value) {
        SqlitePreferences prefs(dir);
        prefs.Set("k", value);
        ASSERT_TRUE(prefs.Save());
    }

    fs::path dir;
};

TEST_F(StoreBackupsTest, TheNewestFiveCopiesAreKeptNamedByTheirTime) {
    const StoreBackups backups(dir);
    for (int i = 0; i < 7; ++i) {
        Store(std::to_string(i));
        std::string error;
        ASSERT_TRUE(backups.Take(dir / SqlitePreferences::FILE_NAME, error)) << error;
        // One minute apart, the seven copies get distinct names from 09:00 to 09:06. The five
        // newest are 09:06, first in the list, down to 09:02, which was taken when i was 2.
        Clock::Advance(std::chrono::minutes{1});
    }
    const auto copies = backups.Newest();
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_EQ(copies.front().filename(), "preferences-20261223T090600Z.sqlite3");
    EXPECT_EQ(copies.back().filename(), "preferences-20261223T090200Z.sqlite3");
    EXPECT_EQ(StoreBackups::TimeOf(copies.front()), "23 Dec 2026, 09:06 UTC");
    // Each copy is a store that opens with what was stored when it was taken.
    fs::copy_file(copies.back(), dir / "old" / SqlitePreferences::FILE_NAME,
                  (fs::create_directories(dir / "old"), fs::copy_options::none));
    // SqlitePreferences takes a directory, so the copy had to be placed in one of its own under
    // the standard file name.
    EXPECT_EQ(SqlitePreferences(dir / "old").Get("k"), "2");
}

TEST_F(StoreBackupsTest, ADamagedOrMissingStoreIsNotCopied) {
    const StoreBackups backups(dir);
    std::string error;
    // Here there is no file at all; the second attempt finds one whose content is not a database.
    EXPECT_FALSE(backups.Take(dir / SqlitePreferences::FILE_NAME, error));
    fs::create_directories(dir);
    std::ofstream(dir / SqlitePreferences::FILE_NAME) << "not a database, whatever its name says";
    EXPECT_FALSE(backups.Take(dir / SqlitePreferences::FILE_NAME, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(backups.Newest().empty());
}

}  // namespace
}  // namespace engine
