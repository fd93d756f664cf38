#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The files written on request (state and interface dumps, screenshots, exported saves, the
// simulator's charts): a new name in an existing folder, or a regular file that is replaced whole.
// Never a folder, a device or a pipe, and never through a symbolic link, whose target could be
// anything. Each is written beside its name first, flushed and then renamed, so a failure leaves
// what was there before and no stray file.
class OutputFile {
public:
    // Why nothing may be written at `path` ("it is a folder"), or empty when it may.
    static std::string CannotWrite(const std::filesystem::path& path);

    // A temporary name beside `path` to write to, made empty and ours; nothing, with the reason in
    // `error`, when `path` may not be written.
    static std::optional<std::filesystem::path> Begin(const std::filesystem::path& path, std::string& error);
    // Flushes the temporary and renames it to `path`; on failure the temporary is removed.
    static bool Finish(const std::filesystem::path& temporary, const std::filesystem::path& path,
                       std::string& error);
    // The three steps for bytes already in memory.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);
};

}  // namespace engine
