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
    const Table& Flushed() const { return _flushed; }
    // Saves that wrote something.
    int FlushCount() const { return _flushCount; }
    // The copies made through PreserveCopyBeforeNextWrite, oldest first.
    const std::vector<Table>& PreservedCopies() const { return _preservedCopies; }
    // Until set back to None, every write fails for this reason.
    void FailWrites(SaveFailure failure) { _failure = failure; }

private:
    SaveFailure WriteChanges(bool clearFirst, std::span<const Change> changes) override;
    SaveFailure PreserveStoredCopy() override;

    Table _flushed;
    std::vector<Table> _preservedCopies;
    int _flushCount = 0;
    SaveFailure _failure = SaveFailure::None;
};

}  // namespace engine
