#include "game/persistence/stored_game.h"

#include <tuple>

#include "engine/prefs/preferences.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_key_name.h"

namespace game {

namespace {

template <class Kind>
void CheckRow(const SaveGameData&, const ValueKey<Kind>&, std::vector<SaveEntryProblem>&) {}

template <class Record>
void CheckRow(const SaveGameData& data, const RecordKey<Record>& key,
              std::vector<SaveEntryProblem>& problems) {
    const std::string json = data.Get(key.name, std::string());
    if (json.empty()) return;
    Record record;
    std::string problem;
    if (!RecordJson::Read(json, record, problem)) {
        problems.push_back({std::string(key.name), "the record: " + problem});
        return;
    }
    if constexpr (std::is_same_v<Record, UpgradesData>) {
        if (const auto damage = UpgradesData::FindLevelDamage(record))
            problems.push_back({std::string(key.name), *damage});
    }
}

}  // namespace

bool StoredGame::Exists(const engine::Preferences& prefs) {
    return prefs.Has(SaveGameData::EntryName(SaveKeyName::SAVED_AT));
}

std::vector<SaveEntryProblem> StoredGame::Problems(const engine::Preferences& prefs) {
    std::vector<SaveEntryProblem> problems;
    const SaveGameData data = SaveGameData::Read(prefs, problems);
    std::apply([&](const auto&... row) { (CheckRow(data, row, problems), ...); }, SaveKeyName::TABLE);
    return problems;
}

bool StoredGame::LoadsWhole(const engine::Preferences& prefs, std::string& why) {
    if (!Exists(prefs)) {
        why = "it holds no saved game";
        return false;
    }
    const std::vector<SaveEntryProblem> problems = Problems(prefs);
    if (problems.empty()) return true;
    why = "its entry '" + problems.front().key + "' cannot be read (" + problems.front().reason + ")";
    return false;
}

}  // namespace game
