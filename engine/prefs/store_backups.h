#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Copies of the SQLite preferences store in `<data-dir>/backups`, named by the UTC time they were
// taken (`preferences-20261223T093000Z.sqlite3`), the newest KEPT of them kept. A copy is made
// only of a store that passes SQLite's check, so every backup is one the game can open.
class StoreBackups {
public:
    static constexpr int KEPT = 5;
    static constexpr const char* FOLDER = "backups";

    explicit StoreBackups(std::filesystem::path dataDir);

    // A consistent copy of the store at `store` (what its journal holds included), then the oldest
    // copies beyond KEPT go. Nothing, with the reason in `error`, when the store is missing,
    // damaged or cannot be copied.
    std::optional<std::filesystem::path> Take(const std::filesystem::path& store, std::string& error) const;
    // The copies, newest first.
    std::vector<std::filesystem::path> Newest() const;
    // "23 Dec 2026, 09:30 UTC" for a copy's name.
    static std::string TimeOf(const std::filesystem::path& backup);

    const std::filesystem::path& folder() const { return _folder; }

private:
    std::filesystem::path _folder;
};

}  // namespace engine
