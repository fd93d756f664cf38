#include "game/persistence/save_files.h"

#include <algorithm>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/platform/platform.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/prefs/preferences_store.h"
#include "engine/prefs/sqlite_preferences.h"
#include "engine/prefs/store_backups.h"
#include "engine/util/bounded_read.h"
#include "engine/util/output_file.h"
#include "game/foundation/date_time.h"
#include "game/persistence/save_game.h"
#include "game/persistence/save_transfer.h"
#include "game/persistence/stored_game.h"

namespace game {

namespace {

namespace fs = std::filesystem;

std::string restored;

fs::path StorePath(const fs::path& dataDir) {
    return dataDir / engine::SqlitePreferences::FILE_NAME;
}

constexpr size_t IMPORT_LIMIT = 64 * engine::MIB;

engine::StoreBackups Backups(const fs::path& dataDir) {
    return engine::StoreBackups(dataDir, [](const engine::Preferences& entries, std::string& why) {
        return StoredGame::LoadsWhole(entries, why);
    });
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace

std::unique_ptr<engine::SqlitePreferences> SaveFiles::OpenForPlay(const fs::path& dataDir) {
    restored.clear();
    const engine::StoreBackups backups = Backups(dataDir);
    const fs::path store = StorePath(dataDir);
    const engine::StoreBackups::Result backup = backups.Take(store);
    if (backup.outcome == engine::StoreBackups::Outcome::Taken)
        engine::Log::Info("The saved game was backed up as " + Quoted(backup.copy) + ".");
    else
        engine::Log::Info("The saved game was not backed up: " + backup.why + ".");

    auto prefs = std::make_unique<engine::SqlitePreferences>(dataDir);
    const bool damaged = prefs->MovedDamagedAside();
    std::string why;
    if (!damaged && (StoredGame::LoadsWhole(*prefs, why) || !prefs->IsPersistent())) return prefs;

    // The store is damaged, not ours, holds no game or a part the game cannot read: the newest
    // backup that loads whole takes its place, so the player loses the play since then rather
    // than the whole game. Without one, a damaged store gives a new game and a damaged entry its
    // default, as loading reports.
    const std::vector<fs::path> candidates = backups.Newest();
    auto good = std::find_if(candidates.begin(), candidates.end(), [&](const fs::path& copy) {
        std::string refused;
        const bool holds = backups.Holds(copy, refused);
        if (!holds) engine::Log::Info("The backup " + Quoted(copy) + " is not restored: " + refused + ".");
        return holds;
    });
    if (good == candidates.end()) {
        if (damaged)
            engine::Log::Error(
                "The saved game was damaged and no backup could be restored; a new game starts.");
        return prefs;
    }
    // A store without a single entry has nothing to keep; any other is kept aside as it was.
    if (!damaged && !prefs->Keys().empty() && !prefs->MoveAside(why)) return prefs;
    prefs.reset();
    // The first candidate was just found to hold a game; each one after it is checked here.
    for (auto checked = good; good != candidates.end(); ++good) {
        std::string error;
        if ((good != checked && !backups.Holds(*good, error)) ||
            !engine::StoreBackups::Restore(*good, store, error)) {
            engine::Log::Error("The backup " + Quoted(*good) + " cannot be restored: " + error + ".");
            continue;
        }
        prefs = std::make_unique<engine::SqlitePreferences>(dataDir);
        if (prefs->MovedDamagedAside()) continue;
        restored = backups.TimeOf(*good);
        engine::Log::Error("The saved game was damaged; the backup of " + restored + " (" + Quoted(*good) +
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
    if (const std::string refused = engine::OutputFile::CannotWrite(file); !refused.empty())
        return {false, refused};
    // Opened as for play: a damaged store comes back from its newest good backup, which is then
    // what is exported, instead of being left moved aside for a fresh store that the next start
    // would take for a new game.
    const std::unique_ptr<engine::SqlitePreferences> prefs = OpenForPlay(dataDir);
    std::string error;
    const std::optional<std::string> text = SaveTransfer::Export(*prefs, error);
    if (!text) return {false, error};
    if (!engine::OutputFile::Write(file, *text, error)) return {false, error};
    const std::string restoredNote =
        restored.empty() ? ""
                         : "; it was damaged, so its backup of " + restored + " was restored and exported";
    return {true, "the saved game was exported to " + Quoted(file) + restoredNote};
}

SaveFiles::Outcome SaveFiles::Import(const fs::path& dataDir, const fs::path& file,
                                     const std::function<void()>& beforeWrite) {
    std::string error;
    // Far beyond any saved game; what is larger is not one.
    const std::optional<std::string> text = engine::ReadAtMost(file, IMPORT_LIMIT, error);
    if (!text) return {false, error};
    const auto entries = SaveTransfer::Import(*text, error);
    if (!entries) return {false, error};
    if (beforeWrite) beforeWrite();

    // The game being replaced must survive: without its copy nothing is imported.
    const engine::StoreBackups::Result copy = Backups(dataDir).Take(StorePath(dataDir));
    if (copy.outcome == engine::StoreBackups::Outcome::Failed)
        return {false, "the saved game it would replace cannot be backed up (" + copy.why + ")"};
    std::string kept = copy.copy.empty() ? "" : "; the game it replaced is kept as " + Quoted(copy.copy);
    engine::SqlitePreferences prefs(dataDir);
    if (!prefs.IsPersistent()) return {false, "the saved game cannot be written"};
    // A game that cannot be read whole is no backup, but it is not lost either: the store copies
    // itself aside before the import writes into it.
    std::string why;
    if (copy.copy.empty() && StoredGame::Exists(prefs) && !StoredGame::LoadsWhole(prefs, why)) {
        prefs.PreserveCopyBeforeNextWrite();
        kept = "; the game it replaced is kept beside the store as a damaged copy, since " + why;
    }
    prefs.DeleteAll();
    for (const auto& [name, value] : *entries) prefs.Set(name, value);
    if (!prefs.Save()) return {false, "the saved game cannot be written"};
    return {true, "the saved game was imported from " + Quoted(file) + kept};
}

SaveFiles::Outcome SaveFiles::ExportPlayed() {
    SaveGame::ForceInstantCommit();
    std::string error;
    const std::optional<std::string> text = SaveTransfer::Export(engine::PreferencesStore::Current(), error);
    if (!text) return {false, error};
    // "2027-01-04T22:15:00Z" as 20270104T221500Z: a name that sorts by time on every system.
    std::string stamp = DateTime::UtcNow().ToIsoString().substr(0, 19);
    std::erase(stamp, '-');
    std::erase(stamp, ':');
    const std::optional<std::string> where =
        engine::Platform::OfferDownload("stratum-save-" + stamp + "Z.json", *text, error);
    if (!where) return {false, error};
    return {true, "the saved game was exported to " + *where};
}

SaveFiles::Outcome SaveFiles::ImportOverPlayed(const fs::path& file) {
    const fs::path dataDir = engine::Settings::DataDir();
    bool closed = false;
    const Outcome outcome = Import(dataDir, file, [&closed] {
        SaveGame::ForceInstantCommit();
        engine::PreferencesStore::Install(std::make_unique<engine::MemoryPreferences>());
        closed = true;
    });
    if (outcome.done) {
        engine::Log::Info(outcome.message + "; the game starts again on it.");
        engine::Platform::RestartFromDataFolder();
    } else if (closed) {
        // Nothing was imported: the game plays on in its store, which holds its last commit.
        engine::PreferencesStore::Install(std::make_unique<engine::SqlitePreferences>(dataDir));
    }
    return outcome;
}

}  // namespace game
