#include "engine/prefs/preferences.h"

#include <algorithm>
#include <cerrno>

#include "engine/platform/platform.h"

namespace engine {

void Preferences::Set(std::string_view key, std::string value) {
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        _entries.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    if (!_changedKeys.contains(key)) _changedKeys.emplace(key);
}

std::optional<std::string> Preferences::Get(std::string_view key) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return std::nullopt;
    return it->second;
}

bool Preferences::Has(std::string_view key) const {
    return _entries.contains(key);
}

void Preferences::Delete(std::string_view key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return;
    _entries.erase(it);
    if (!_changedKeys.contains(key)) _changedKeys.emplace(key);
}

void Preferences::DeleteAll() {
    _entries.clear();
    _changedKeys.clear();
    _clearPending = true;
}

std::vector<std::string> Preferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& [key, value] : _entries) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool Preferences::Save() {
    if (!_clearPending && _changedKeys.empty()) return true;
    // Without the copy, this write could overwrite the only trace of data we failed to read, so
    // nothing is written until the copy exists.
    if (_preserveRequested) {
        _writeFailure = PreserveStoredCopy();
        if (_writeFailure != SaveFailure::None) return false;
        _preserveRequested = false;
    }
    std::vector<Change> changes;
    changes.reserve(_changedKeys.size());
    for (const std::string& key : _changedKeys) {
        auto it = _entries.find(key);
        changes.push_back(
            {key, it == _entries.end() ? std::nullopt : std::optional<std::string_view>(it->second)});
    }
    _writeFailure = WriteChanges(_clearPending, changes);
    if (_writeFailure != SaveFailure::None) return false;
    _changedKeys.clear();
    _clearPending = false;
    Platform::PersistDataFolder();
    return true;
}

SaveFailure Preferences::FailureOfSystemError(int systemError) {
    switch (systemError) {
        case ENOSPC:
        case EDQUOT:
            return SaveFailure::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return SaveFailure::ReadOnly;
        default:
            return SaveFailure::Unwritable;
    }
}

void Preferences::PreserveCopyBeforeNextWrite() {
    _preserveRequested = true;
}

void Preferences::LoadStored(std::string key, std::string value) {
    _entries.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace engine
