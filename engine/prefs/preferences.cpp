#include "engine/prefs/preferences.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>

#include "engine/platform/platform.h"

namespace engine {

namespace {

// A build without threads saves at once instead.
#if defined(STRATUM_SINGLE_THREADED)
constexpr bool THREADS = false;
#else
constexpr bool THREADS = true;
#endif

}  // namespace

// The changes as they were when the write was started, the thread writing them, and its outcome.
struct Preferences::BackgroundWrite {
    bool clearFirst = false;
    bool preserveFirst = false;
    std::vector<std::pair<std::string, std::optional<std::string>>> changes;

    SaveFailure failure = SaveFailure::None;
    bool preserved = false;
    std::atomic<bool> done = false;
    std::thread writer;
};

Preferences::Preferences() = default;

Preferences::~Preferences() {
    // A store that writes in the background has ended its write before it closed; this is the
    // last chance for one that did not need to.
    if (_background && _background->writer.joinable()) _background->writer.join();
}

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
    // Deleting an absent key marks nothing, so it causes no write by itself.
    if (it == _entries.end()) return;
    _entries.erase(it);
    if (!_changedKeys.contains(key)) _changedKeys.emplace(key);
}

void Preferences::DeleteAll() {
    _entries.clear();
    // The pending clear wipes the store anyway, so earlier key changes no longer matter. DeleteAll
    // and then Set("a", "1") make Save pass clearFirst with the single change a=1.
    _changedKeys.clear();
    _clearPending = true;
}

std::vector<std::string> Preferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& [key, value] : _entries) keys.push_back(key);
    // The hash map's order is unspecified; sorting gives callers a stable one.
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool Preferences::Save() {
    CollectBackgroundSave(true);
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

void Preferences::SaveInBackground() {
    if (!THREADS || !_backgroundAllowed || !CanWriteInBackground()) {
        Save();
        return;
    }
    CollectBackgroundSave(false);
    if (_background || (!_clearPending && _changedKeys.empty())) return;
    auto write = std::make_unique<BackgroundWrite>();
    write->clearFirst = _clearPending;
    write->preserveFirst = _preserveRequested;
    write->changes.reserve(_changedKeys.size());
    for (const std::string& key : _changedKeys) {
        auto it = _entries.find(key);
        write->changes.emplace_back(key, it == _entries.end() ? std::nullopt : std::optional(it->second));
    }
    // What changes from now on is pending again, for the next save.
    _changedKeys.clear();
    _clearPending = false;
    write->writer = std::thread([this, job = write.get()] {
        if (job->preserveFirst) {
            job->failure = PreserveStoredCopy();
            job->preserved = job->failure == SaveFailure::None;
        }
        if (job->failure == SaveFailure::None) {
            std::vector<Change> changes;
            changes.reserve(job->changes.size());
            for (const auto& [key, value] : job->changes) {
                changes.push_back({key, value ? std::optional<std::string_view>(*value) : std::nullopt});
            }
            job->failure = WriteChanges(job->clearFirst, changes);
        }
        job->done.store(true, std::memory_order_release);
    });
    _background = std::move(write);
}

void Preferences::CollectBackgroundSave(bool wait) {
    if (!_background) return;
    if (!wait && !_background->done.load(std::memory_order_acquire)) return;
    _background->writer.join();
    const std::unique_ptr<BackgroundWrite> write = std::move(_background);
    if (write->preserved) _preserveRequested = false;
    _writeFailure = write->failure;
    if (_writeFailure == SaveFailure::None) return;
    // Nothing of it was written: its changes are pending again, beside those made meanwhile.
    if (write->clearFirst) _clearPending = true;
    for (const auto& [key, value] : write->changes) {
        if (!_changedKeys.contains(key)) _changedKeys.emplace(key);
    }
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
