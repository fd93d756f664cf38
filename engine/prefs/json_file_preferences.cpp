#include "engine/prefs/json_file_preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/util/bounded_read.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// The bytes reach the disk before the rename makes them the file.
bool WriteDurably(const fs::path& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    // write may take fewer bytes than asked, so the loop goes on from the first byte not yet
    // written.
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            close(fd);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    const bool synced = fsync(fd) == 0;
    // close stands first in the expression so that the descriptor is released even when fsync
    // failed.
    return close(fd) == 0 && synced;
}

}  // namespace

JsonFilePreferences::JsonFilePreferences(fs::path path) : _path(std::move(path)) {
    std::error_code error;
    if (!fs::exists(_path, error)) return;
    try {
        // The settings are a few short texts; a file past the limit is not ours.
        std::string reason;
        const std::optional<std::string> text = ReadAtMost(_path, MIB, reason);
        if (!text) throw std::runtime_error(reason);
        const nlohmann::json table = nlohmann::json::parse(*text);
        if (!table.is_object()) throw std::runtime_error("not a JSON object");
        for (const auto& [key, value] : table.items()) {
            if (!value.is_string()) throw std::runtime_error("the value of '" + key + "' is not a text");
            _stored.emplace(key, value.get<std::string>());
        }
    } catch (const std::exception& e) {
        _stored.clear();
        const fs::path aside = _path.string() + ".damaged";
        fs::rename(_path, aside, error);
        Log::Error("Preferences file " + Quoted(_path) + " cannot be read (" + e.what() + "); " +
                   (error ? "it is left as it is" : "it was moved to " + Quoted(aside)) +
                   " and the defaults are used.");
        return;
    }
    for (const auto& [key, value] : _stored) LoadStored(key, value);
}

SaveFailure JsonFilePreferences::WriteChanges(bool clearFirst, std::span<const Change> changes) {
    // Works on a copy, so a failed write leaves _stored as it was. With {a:1, b:2} stored, the
    // changes a=3 and b without a value give {a:3}.
    std::map<std::string, std::string> next = clearFirst ? std::map<std::string, std::string>{} : _stored;
    for (const Change& change : changes) {
        if (change.value)
            next.insert_or_assign(std::string(change.key), std::string(*change.value));
        else
            next.erase(std::string(change.key));
    }
    const fs::path temporary = _path.string() + ".new";
    std::error_code error;
    fs::create_directories(_path.parent_path(), error);
    if (!WriteDurably(temporary, nlohmann::json(next).dump(2) + "\n")) {
        const int systemError = errno;
        Log::Error("Preferences file " + Quoted(temporary) +
                   " cannot be written; the change is kept for later.");
        return FailureOfSystemError(systemError);
    }
    fs::rename(temporary, _path, error);
    if (error) {
        Log::Error("Preferences file " + Quoted(_path) + " cannot be replaced (" + error.message() + ").");
        return FailureOfSystemError(error.value());
    }
    _stored = std::move(next);
    return SaveFailure::None;
}

SaveFailure JsonFilePreferences::PreserveStoredCopy() {
    std::error_code error;
    // Nothing on disk means nothing to preserve, which counts as success and lets Save go on to
    // write.
    if (!fs::exists(_path, error)) return SaveFailure::None;
    fs::copy_file(_path, _path.string() + ".kept", fs::copy_options::overwrite_existing, error);
    if (error)
        Log::Error("Preferences file " + Quoted(_path) + " cannot be copied (" + error.message() + ").");
    return error ? FailureOfSystemError(error.value()) : SaveFailure::None;
}

}  // namespace engine
