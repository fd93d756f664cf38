/*
 * Stands in for a disk store by keeping the flushed table in a map. Save in the base class reaches
 * it through WriteChanges, and a failure set in advance is returned before anything is touched.
 */
#include "engine/prefs/memory_preferences.h"

#include "engine/core/log.h"

namespace engine {

MemoryPreferences::MemoryPreferences(Table stored) : _flushed(std::move(stored)) {
    for (const auto& [key, value] : _flushed) LoadStored(key, value);
}

SaveFailure MemoryPreferences::WriteChanges(bool clearFirst, std::span<const Change> changes) {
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
    if (_failure != SaveFailure::None) {
        Log::Error("Preferences could not be copied: writes are set to fail.");
        return _failure;
    }
    // Save calls this before WriteChanges, so the copy holds the table without the changes about
    // to be written.
    _preservedCopies.push_back(_flushed);
    return SaveFailure::None;
}

}  // namespace engine
