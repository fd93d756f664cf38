#include "engine/prefs/memory_preferences.h"

#include "engine/core/log.h"

namespace engine {

MemoryPreferences::MemoryPreferences(Table stored) : flushed_(std::move(stored)) {
    for (const auto& [key, value] : flushed_) LoadStored(key, value);
}

bool MemoryPreferences::WriteChanges(bool clearFirst, std::span<const Change> changes) {
    if (writesFail_) {
        Log::Error("Preferences could not be saved: writes are set to fail.");
        return false;
    }
    if (clearFirst) flushed_.clear();
    for (const Change& change : changes) {
        if (change.value) {
            flushed_.insert_or_assign(std::string(change.key), std::string(*change.value));
        } else {
            flushed_.erase(std::string(change.key));
        }
    }
    ++flushCount_;
    return true;
}

bool MemoryPreferences::PreserveStoredCopy() {
    if (writesFail_) {
        Log::Error("Preferences could not be copied: writes are set to fail.");
        return false;
    }
    preservedCopies_.push_back(flushed_);
    return true;
}

}  // namespace engine
