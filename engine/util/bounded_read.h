#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

constexpr size_t MIB = size_t{1} << 20;

// The whole of a file, read only up to `limit` bytes: a file past the limit, or a device that
// never ends (/dev/zero), is refused rather than read into memory without end. Nothing, with the
// reason in `error` ("cannot read 'x': …", "'x' is more than 1 MiB"), when it cannot be had.
std::optional<std::string> ReadAtMost(const std::filesystem::path& path, size_t limit, std::string& error);

}  // namespace engine
