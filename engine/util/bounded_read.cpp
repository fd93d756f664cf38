#include "engine/util/bounded_read.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

std::optional<std::string> ReadAtMost(const std::filesystem::path& path, size_t limit, std::string& error) {
    const std::string quoted = "'" + path.string() + "'";
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot read " + quoted + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    size_t read = 0;
    while (text.size() <= limit && (read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, read);
    const bool failed = std::ferror(file) != 0;
    const int readError = errno;
    std::fclose(file);
    if (text.size() > limit) {
        error = quoted + " is more than " + std::to_string(limit / MIB) + " MiB";
        return std::nullopt;
    }
    if (failed) {
        error = "cannot read " + quoted + ": " + std::strerror(readError);
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
