#include "engine/prefs/preferences.h"

#include <algorithm>

namespace engine {

void Preferences::Set(std::string_view key, std::string value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    if (!changedKeys_.contains(key)) changedKeys_.emplace(key);
}

std::optional<std::string> Preferences::Get(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

bool Preferences::Has(std::string_view key) const {
    return entries_.contains(key);
}

void Preferences::Delete(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    if (!changedKeys_.contains(key)) changedKeys_.emplace(key);
}

void Preferences::DeleteAll() {
    entries_.clear();
    changedKeys_.clear();
    clearPending_ = true;
}

std::vector<std::string> Preferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& [key, value] : entries_) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool Preferences::Save() {
    if (!clearPending_ && changedKeys_.empty()) return true;
    // Without the copy, this write could overwrite the only trace of data we failed to read, so
    // nothing is written until the copy exists.
    if (preserveRequested_) {
        if (!PreserveStoredCopy()) return false;
        preserveRequested_ = false;
    }
    std::vector<Change> changes;
    changes.reserve(changedKeys_.size());
    for (const std::string& key : changedKeys_) {
        auto it = entries_.find(key);
        changes.push_back(
            {key, it == entries_.end() ? std::nullopt : std::optional<std::string_view>(it->second)});
    }
    if (!WriteChanges(clearPending_, changes)) return false;
    changedKeys_.clear();
    clearPending_ = false;
    return true;
}

void Preferences::PreserveCopyBeforeNextWrite() {
    preserveRequested_ = true;
}

void Preferences::LoadStored(std::string key, std::string value) {
    entries_.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace engine
