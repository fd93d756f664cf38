/*
 * Checks the buffering that preferences do between callers and their store, using an in-memory
 * store that exposes what was flushed, how often, and which copies were preserved. Reads see
 * changes at once, while the stored table changes on Save. The tests also make writes fail to see
 * that pending changes survive, and the last one covers installing the process-wide store.
 */
#include "engine/prefs/preferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/prefs/preferences_store.h"

namespace engine {
namespace {

using Table = MemoryPreferences::Table;

TEST(PreferencesTest, WritesAreSeenAtOnceAndReachTheStoreOnlyOnSave) {
    MemoryPreferences prefs({{"kept", "1"}, {"dropped", "2"}});
    prefs.Set("added", "3");
    prefs.Set("kept", "4");
    prefs.Delete("dropped");
    prefs.Delete("never there");

    EXPECT_EQ(prefs.Get("kept"), "4");
    EXPECT_FALSE(prefs.Has("dropped"));
    EXPECT_EQ(prefs.Get("dropped"), std::nullopt);
    EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"added", "kept"}));
    // The stored table is still the initial one: neither the new values nor the deletion has
    // reached it.
    EXPECT_EQ(prefs.Flushed(), (Table{{"kept", "1"}, {"dropped", "2"}}));

    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.Flushed(), (Table{{"added", "3"}, {"kept", "4"}}));
    EXPECT_EQ(prefs.FlushCount(), 1);

    // Nothing changed since: no second write.
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.FlushCount(), 1);
}

TEST(PreferencesTest, DeleteAllClearsTheStoreBeforeLaterWrites) {
    MemoryPreferences prefs({{"a", "1"}, {"b", "2"}});
    // This pending write must vanish along with the stored entries; only "c", set after DeleteAll,
    // may remain.
    prefs.Set("a", "changed");
    prefs.DeleteAll();
    prefs.Set("c", "3");
    EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"c"}));
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.Flushed(), (Table{{"c", "3"}}));

    // With no write after it, DeleteAll must still count as a change, or Save would skip the flush
    // and leave "c" stored.
    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(prefs.Flushed().empty());
}

TEST(PreferencesTest, FailedSaveReportsFailureAndKeepsTheChangesForTheNextOne) {
    MemoryPreferences prefs(Table{{"gone", "1"}});
    prefs.Set("a", "1");
    prefs.Delete("gone");
    prefs.FailWrites(SaveFailure::DiskFull);
    LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // Neither half of the change got through: "gone" is still stored and "a" is not.
    EXPECT_EQ(prefs.Flushed(), (Table{{"gone", "1"}}));
    EXPECT_EQ(prefs.WriteFailure(), SaveFailure::DiskFull);

    prefs.FailWrites(SaveFailure::None);
    // No Set or Delete is repeated here, so this Save can succeed only with the changes kept from
    // the failed one.
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.Flushed(), (Table{{"a", "1"}}));
    EXPECT_EQ(prefs.WriteFailure(), SaveFailure::None);
}

TEST(PreferencesTest, PreservedCopyIsTakenOnceBeforeTheFirstWriteThatChangesSomething) {
    const Table stored{{"damaged", "%%%"}, {"money", "AQA="}};
    MemoryPreferences prefs(stored);
    prefs.PreserveCopyBeforeNextWrite();

    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(prefs.PreservedCopies().empty()) << "a Save that writes nothing replaces nothing";

    // The request outlived the empty Save above, so the copy is taken now, before "damaged" is
    // overwritten. The second write must not add another copy, which would already contain
    // "fresh".
    prefs.Set("damaged", "fresh");
    ASSERT_TRUE(prefs.Save());
    prefs.Set("money", "AQE=");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.PreservedCopies(), std::vector<Table>{stored});
}

TEST(PreferencesTest, NothingIsWrittenWhileThePreservedCopyCannotBeMade) {
    const Table stored{{"damaged", "%%%"}};
    MemoryPreferences prefs(stored);
    prefs.PreserveCopyBeforeNextWrite();
    prefs.Set("damaged", "fresh");
    prefs.FailWrites(SaveFailure::DiskFull);
    LogCapture log;
    EXPECT_FALSE(prefs.Save());
    // Overwriting without the copy would lose the only record of the damaged value, so the stored
    // table must stay as it was.
    EXPECT_EQ(prefs.Flushed(), stored);

    prefs.FailWrites(SaveFailure::None);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.PreservedCopies(), std::vector<Table>{stored});
    EXPECT_EQ(prefs.Flushed(), (Table{{"damaged", "fresh"}}));
}

TEST(PreferencesStoreTest, ReadingBeforeAStoreIsInstalledIsAProgrammingError) {
    // Needs a process in which no store is installed yet: Install returns the store it replaces,
    // null when there was none.
    ASSERT_EQ(PreferencesStore::Install(nullptr), nullptr);
    EXPECT_THROW(PreferencesStore::Current(), std::logic_error);

    auto first = std::make_unique<MemoryPreferences>(Table{{"a", "1"}});
    // Install takes ownership, so the raw pointer is kept to compare identities. Installing null
    // later hands the same object back, and Current throws again.
    Preferences* installed = first.get();
    EXPECT_EQ(PreferencesStore::Install(std::move(first)), nullptr);
    EXPECT_EQ(&PreferencesStore::Current(), installed);
    std::unique_ptr<Preferences> replaced = PreferencesStore::Install(nullptr);
    EXPECT_EQ(replaced.get(), installed);
    EXPECT_THROW(PreferencesStore::Current(), std::logic_error);
}

}  // namespace
}  // namespace engine
