#include "engine/prefs/memory_preferences.h"

#include "engine/core/log.h"

namespace engine {

MemoryPreferences::MemoryPreferences(Table stored) : _flushed(std::move(stored)) {
    for (const auto& [key, value] : _flushed) LoadStored(key, value);
}

MemoryPreferences::~MemoryPreferences() {
    StallWrites(false);
    CollectBackgroundSave(true);
}

void MemoryPreferences::StallWrites(bool stalled) {
    {
        const std::lock_guard<std::mutex> lock(_disk);
        _stalled = stalled;
    }
    _inBackground = _inBackground || stalled;
    _diskMoved.notify_all();
}

void MemoryPreferences::WaitForTheDisk() {
    ++_writesBegun;
    std::unique_lock<std::mutex> lock(_disk);
    _diskMoved.wait(lock, [this] { return !_stalled; });
}

SaveFailure MemoryPreferences::WriteChanges(bool clearFirst, std::span<const Change> changes) {
    WaitForTheDisk();
    if (_failure != SaveFailure::None) {
        Log::Error("Preferences could not be saved: writes are set to fail.");
        return _failure;
    }
    if (clearFirst) _flushed.clear();
    for (const Change& change : changes) {
        if (change.value) {
            _flushed.insert_or_assign(std::string(change.key), std::string(*change.value));
        } else {
            _flushed.erase(std::string(change.key));
        }
    }
    ++_flushCount;
    return SaveFailure::None;
}

SaveFailure MemoryPreferences::PreserveStoredCopy() {
    WaitForTheDisk();
    if (_failure != SaveFailure::None) {
        Log::Error("Preferences could not be copied: writes are set to fail.");
        return _failure;
    }
    _preservedCopies.push_back(_flushed);
    return SaveFailure::None;
}

}  // namespace engine
