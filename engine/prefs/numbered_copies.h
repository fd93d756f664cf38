#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Copies of a file kept in one folder as `PREFIX STAMP-N SUFFIX`: STAMP is the UTC time of the
// copy ("20261223T093000Z") and N counts the copies up from the newest one found. The count, not
// the stamp, orders them, so a clock set ahead or back never makes a copy look newer or older than
// it is. Names of earlier builds (no count, or "-2" for a second copy within one second) order as
// their number says, before every counted copy.
class NumberedCopies {
public:
    NumberedCopies(std::filesystem::path folder, std::string prefix, std::string suffix);

    // The name of the next copy: counted one past the newest.
    std::filesystem::path Next() const;
    // The copies, newest first; companions (`-wal`, `-shm`) are not copies of their own.
    std::vector<std::filesystem::path> Newest() const;
    // Removes the copies beyond the newest `kept`, their companions with them.
    void Prune(size_t kept) const;
    // "23 Dec 2026, 09:30 UTC" for a copy's name; the name itself when it has no stamp.
    std::string TimeOf(const std::filesystem::path& copy) const;

    const std::filesystem::path& folder() const { return _folder; }

private:
    struct Found {
        std::filesystem::path path;
        std::string stamp;
        long long number = 0;
    };
    std::vector<Found> List() const;

    std::filesystem::path _folder;
    std::string _prefix;
    std::string _suffix;
};

}  // namespace engine
