#include "game/persistence/save_files.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_preferences.h"
#include "engine/prefs/store_backups.h"
#include "game/persistence/save_transfer.h"

namespace game {

namespace {

namespace fs = std::filesystem;

std::string restored;

fs::path StorePath(const fs::path& dataDir) {
    return dataDir / engine::SqlitePreferences::FILE_NAME;
}

void RemoveStoreFiles(const fs::path& store) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(store.string() + suffix, ec);
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace

std::unique_ptr<engine::SqlitePreferences> SaveFiles::OpenForPlay(const fs::path& dataDir) {
    restored.clear();
    const engine::StoreBackups backups(dataDir);
    const fs::path store = StorePath(dataDir);
    std::error_code ec;
    if (fs::exists(store, ec)) {
        std::string why;
        if (const auto copy = backups.Take(store, why))
            engine::Log::Info("The saved game was backed up as " + Quoted(*copy) + ".");
        else
            engine::Log::Info("The saved game was not backed up: " + why + ".");
    }
    auto prefs = std::make_unique<engine::SqlitePreferences>(dataDir);
    if (!prefs->MovedDamagedAside()) return prefs;

    // The store found the file damaged and moved it aside; the newest backup that opens takes its
    // place, so the player loses the play since then rather than the whole game.
    for (const fs::path& backup : backups.Newest()) {
        prefs.reset();
        RemoveStoreFiles(store);
        fs::copy_file(backup, store, ec);
        if (ec) {
            engine::Log::Error("The backup " + Quoted(backup) + " cannot be copied: " + ec.message() + ".");
            continue;
        }
        prefs = std::make_unique<engine::SqlitePreferences>(dataDir);
        if (prefs->MovedDamagedAside()) continue;  // that backup is damaged too
        restored = engine::StoreBackups::TimeOf(backup);
        engine::Log::Error("The saved game was damaged; the backup of " + restored + " (" + Quoted(backup) +
                           ") was restored.");
        return prefs;
    }
    if (!prefs) prefs = std::make_unique<engine::SqlitePreferences>(dataDir);
    engine::Log::Error("The saved game was damaged and no backup could be restored; a new game starts.");
    return prefs;
}

const std::string& SaveFiles::restoredBackup() {
    return restored;
}

SaveFiles::Outcome SaveFiles::Export(const fs::path& dataDir, const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(StorePath(dataDir), ec)) return {false, "there is no saved game in " + Quoted(dataDir)};
    // Opened as for play: a damaged store comes back from its newest good backup, which is then
    // what is exported, instead of being left moved aside for a fresh store that the next start
    // would take for a new game.
    const std::unique_ptr<engine::SqlitePreferences> prefs = OpenForPlay(dataDir);
    std::string error;
    const std::optional<std::string> text = SaveTransfer::Export(*prefs, error);
    if (!text) return {false, error};
    const fs::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << *text;
        out.close();
        if (!out) return {false, "cannot write " + Quoted(temporary)};
    }
    fs::rename(temporary, file, ec);
    if (ec) return {false, "cannot write " + Quoted(file) + ": " + ec.message()};
    const std::string restoredNote =
        restored.empty() ? ""
                         : "; it was damaged, so its backup of " + restored + " was restored and exported";
    return {true, "the saved game was exported to " + Quoted(file) + restoredNote};
}

SaveFiles::Outcome SaveFiles::Import(const fs::path& dataDir, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {false, "cannot read " + Quoted(file)};
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto entries = SaveTransfer::Import(text.str(), error);
    if (!entries) return {false, error};

    std::string kept;
    std::error_code ec;
    if (fs::exists(StorePath(dataDir), ec)) {
        std::string why;
        const auto copy = engine::StoreBackups(dataDir).Take(StorePath(dataDir), why);
        // The game being replaced must survive: without its copy nothing is imported.
        if (!copy) return {false, "the saved game it would replace cannot be backed up (" + why + ")"};
        kept = "; the game it replaced is kept as " + Quoted(*copy);
    }
    engine::SqlitePreferences prefs(dataDir);
    if (!prefs.IsPersistent()) return {false, "the saved game cannot be written"};
    prefs.DeleteAll();
    for (const auto& [name, value] : *entries) prefs.Set(name, value);
    if (!prefs.Save()) return {false, "the saved game cannot be written"};
    return {true, "the saved game was imported from " + Quoted(file) + kept};
}

}  // namespace game
