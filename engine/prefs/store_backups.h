#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/numbered_copies.h"

namespace engine {

class Preferences;

// Copies of the SQLite preferences store in `<data-dir>/backups`, named by the UTC time they were
// taken and counted in the order they were written (`preferences-20261223T093000Z-7.sqlite3`);
// the newest KEPT of them are kept. A copy is made only of a store that passes SQLite's check and
// holds what the owner calls worth keeping, and it appears under its name only once it is whole.
class StoreBackups {
public:
    static constexpr int KEPT = 5;
    static constexpr const char* FOLDER = "backups";

    // Whether a store's entries are worth a copy: the owner's rule (a played game, readable).
    using WorthKeeping = std::function<bool(const Preferences& entries, std::string& why)>;

    // What Take did.
    enum class Outcome { Taken, NotNeeded, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        // The copy taken, or the newest one when it already holds what the store holds.
        std::filesystem::path copy;
        std::string why;
    };

    StoreBackups(std::filesystem::path dataDir, WorthKeeping worthKeeping);

    // A consistent copy of the store at `store` (what its journal holds included), then the oldest
    // copies beyond KEPT go. Nothing is needed when the store is missing, holds nothing worth
    // keeping, or holds what the newest copy holds; a copy fails when the store is damaged or the
    // copy cannot be written whole.
    Result Take(const std::filesystem::path& store) const;
    // The copies, newest first, whatever they hold.
    std::vector<std::filesystem::path> Newest() const;
    // Whether the copy opens, passes SQLite's check and holds something worth keeping.
    bool Holds(const std::filesystem::path& copy, std::string& why) const;
    // Puts the copy in place of the store: written beside it, flushed, then renamed over it, so a
    // kill leaves either the old store or the whole copy. The store's journal files go first.
    static bool Restore(const std::filesystem::path& copy, const std::filesystem::path& store,
                        std::string& error);
    // "23 Dec 2026, 09:30 UTC" for a copy's name.
    std::string TimeOf(const std::filesystem::path& copy) const { return _copies.TimeOf(copy); }

    const std::filesystem::path& folder() const { return _copies.folder(); }

private:
    NumberedCopies _copies;
    WorthKeeping _worthKeeping;
};

}  // namespace engine
