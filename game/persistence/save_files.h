#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class SqlitePreferences;
}

namespace game {

// The saved game's files in the data folder: the store, its rotating backups, and the exported
// save a player carries between devices.
class SaveFiles {
public:
    // What an export or an import did: the message says it to the player either way.
    struct Outcome {
        bool done = false;
        std::string message;
    };

    // The store for this run. Before anything is written the store found is copied to the
    // backups when it holds a game that loads whole. A store that holds no such game (missing,
    // empty, another program's, damaged or with an entry that cannot be read) is replaced by the
    // newest backup that loads whole, which restoredBackup() then names; what it held is kept
    // aside. With no such backup, a new game starts (or the damaged entry reads as its default).
    static std::unique_ptr<engine::SqlitePreferences> OpenForPlay(const std::filesystem::path& dataDir);
    // When the backup was taken that this run restored ("23 Dec 2026, 09:30 UTC"); empty when
    // none was.
    static const std::string& restoredBackup();

    // Opens the store as OpenForPlay does, so a damaged one is restored before it is exported.
    static Outcome Export(const std::filesystem::path& dataDir, const std::filesystem::path& file);
    // Checks the whole file before the store is touched; a good import keeps the store it
    // replaces among the backups. `beforeWrite` runs once the file has checked out, before that.
    static Outcome Import(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                          const std::function<void()>& beforeWrite = {});

    // The game being played, committed first, exported as Export writes it and offered to the
    // player as stratum-save-<UTC time>.json (engine::Platform::OfferDownload).
    static Outcome ExportPlayed();
    // `file` imported over the game being played, as Import does. When it checks out the game is
    // committed and its store closed first (the game plays on in memory until it restarts, so no
    // later commit of it writes over the import), and once imported the game restarts from it.
    static Outcome ImportOverPlayed(const std::filesystem::path& file);
};

}  // namespace game
