#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/prefs/preferences.h"

namespace engine {

// Preferences kept in memory only, for tests: it shows what each Save would have left on disk.
class MemoryPreferences final : public Preferences {
public:
    using Table = std::map<std::string, std::string>;

    // Starts as if `stored` had been flushed by an earlier run.
    explicit MemoryPreferences(Table stored = {});

    // The table as the last successful Save left it.
    const Table& Flushed() const { return flushed_; }
    // Saves that wrote something.
    int FlushCount() const { return flushCount_; }
    // The copies made through PreserveCopyBeforeNextWrite, oldest first.
    const std::vector<Table>& PreservedCopies() const { return preservedCopies_; }
    // While set, every write fails as it would on a full disk.
    void SetWritesFail(bool fail) { writesFail_ = fail; }

private:
    bool WriteChanges(bool clearFirst, std::span<const Change> changes) override;
    bool PreserveStoredCopy() override;

    Table flushed_;
    std::vector<Table> preservedCopies_;
    int flushCount_ = 0;
    bool writesFail_ = false;
};

}  // namespace engine
