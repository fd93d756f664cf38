#include "engine/app/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

bool HoldsFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec) && !std::filesystem::is_empty(folder, ec);
}

// The lock a running copy of the game holds in its folder; taken here so that a folder is never
// moved from under a game playing from it. The lock goes with the descriptor.
int TryLock(const std::filesystem::path& folder) {
    const int fd = open((folder / "stratum.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    close(fd);
    return -1;
}

}  // namespace

std::filesystem::path DataFolder::UserDataHome() {
    // The base directory rules: a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return home && home[0] ? std::filesystem::path(home) / ".local" / "share" : std::filesystem::path(".");
}

DataFolder::Choice DataFolder::Choose(const std::string& name, const std::filesystem::path& old) {
    const std::filesystem::path folder = UserDataHome() / name;
    if (!HoldsFiles(old) || HoldsFiles(folder)) return {folder, "", false};

    const std::string from = "'" + old.string() + "'";
    const int lock = TryLock(old);
    if (lock < 0) {
        return {old,
                "The data folder " + from + " could not be locked to move it to '" + folder.string() +
                    "' (is another copy of the game playing from it?); the game plays from where it is.",
                true};
    }
    std::error_code ec;
    std::filesystem::create_directories(folder.parent_path(), ec);
    // Over an empty folder of the new name, rename() puts the old one in its place.
    const bool moved = std::rename(old.c_str(), folder.c_str()) == 0;
    const std::string cause = moved ? "" : std::strerror(errno);
    close(lock);
    if (!moved) {
        return {old,
                "The data folder " + from + " could not be moved to '" + folder.string() + "': " + cause +
                    "; the game plays from where it is.",
                true};
    }
    // The folder it sat in is left behind empty; anything else in it stays.
    std::filesystem::remove(old.parent_path(), ec);
    return {folder, "The data folder moved from " + from + " to '" + folder.string() + "'.", false};
}

}  // namespace engine
