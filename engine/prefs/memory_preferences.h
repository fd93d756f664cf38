#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/prefs/preferences.h"

namespace engine {

// Preferences kept in memory only, for tests: it shows what each Save would have left on disk, and
// can play a disk that fails or stalls.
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
    // A slow disk: from the first call on, SaveInBackground writes on the writer thread, and while
    // `stalled` every write (and copy) waits until it is called again with false.
    void StallWrites(bool stalled);
    // Writes (and copies) that have begun, finished or not.
    int WritesBegun() const { return _writesBegun; }

    ~MemoryPreferences() override;

private:
    SaveFailure WriteChanges(bool clearFirst, std::span<const Change> changes) override;
    SaveFailure PreserveStoredCopy() override;
    bool CanWriteInBackground() const override { return _inBackground; }
    // Waits while the disk is stalled.
    void WaitForTheDisk();

    Table _flushed;
    std::vector<Table> _preservedCopies;
    int _flushCount = 0;
    std::atomic<SaveFailure> _failure = SaveFailure::None;
    std::atomic<int> _writesBegun = 0;
    bool _inBackground = false;
    std::mutex _disk;
    std::condition_variable _diskMoved;
    bool _stalled = false;
};

}  // namespace engine
