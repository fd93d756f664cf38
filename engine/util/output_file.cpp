#include "engine/util/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

namespace fs = std::filesystem;

fs::path TemporaryFor(const fs::path& path) {
    return path.string() + ".new-" + std::to_string(::getpid());
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::string OutputFile::CannotWrite(const fs::path& path) {
    if (path.empty()) return "no file name was given";
    struct stat found {};
    if (::lstat(path.c_str(), &found) == 0) {
        if (S_ISLNK(found.st_mode)) return "it is a symbolic link; give the name of the file itself";
        if (S_ISDIR(found.st_mode)) return "it is a folder";
        if (!S_ISREG(found.st_mode)) return "it is not a regular file (a device, a pipe or a socket)";
        return {};
    }
    if (errno != ENOENT) return std::strerror(errno);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return "the folder '" + folder.string() + "' does not exist";
    return {};
}

std::optional<fs::path> OutputFile::Begin(const fs::path& path, std::string& error) {
    error = CannotWrite(path);
    if (!error.empty()) return std::nullopt;
    const fs::path temporary = TemporaryFor(path);
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    ::close(fd);
    return temporary;
}

bool OutputFile::Finish(const fs::path& temporary, const fs::path& path, std::string& error) {
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    bool done = fd >= 0 && ::fsync(fd) == 0;
    if (!done) error = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    // Looked at again: the name may have become a link or a folder while the file was written.
    if (done) error = CannotWrite(path);
    done = done && error.empty();
    if (done && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        done = false;
    }
    if (!done) ::unlink(temporary.c_str());
    return done;
}

bool OutputFile::Write(const fs::path& path, std::string_view bytes, std::string& error) {
    const std::optional<fs::path> temporary = Begin(path, error);
    if (!temporary) return false;
    const int fd = ::open(temporary->c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool written = fd >= 0 && WriteAll(fd, bytes);
    if (!written) error = std::strerror(errno);
    if (fd >= 0 && ::close(fd) != 0 && written) {
        error = std::strerror(errno);
        written = false;
    }
    if (!written) {
        ::unlink(temporary->c_str());
        return false;
    }
    return Finish(*temporary, path, error);
}

}  // namespace engine
