#include "game/persistence/save_transfer.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>
#include <vector>

#include "engine/prefs/memory_preferences.h"
#include "engine/prefs/preferences.h"
#include "engine/util/sha256.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_game_data.h"
#include "game/persistence/save_key_name.h"
#include "game/persistence/save_value_rules.h"
#include "game/persistence/shortest_float.h"
#include "game/persistence/stored_game.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// dump() without an indent gives the compact text, and ordered_json keeps the members in their
// order. Indenting the file differently therefore leaves the checksum alone, while reordering the
// game's members changes it.
std::string Checksum(const Json& game) {
    return engine::Sha256Hex(game.dump());
}

std::string Quoted(std::string_view key) {
    return "'" + std::string(key) + "'";
}

// Written as text because many JSON readers hold numbers as doubles, which lose digits above 2^53.
Json Plain(const SaveGameData& data, const ValueKey<BigInteger>& key) {
    return data.Get(key.name, BigInteger()).ToString();
}
Json Plain(const SaveGameData& data, const ValueKey<float>& key) {
    return ShortestFloat(data.Get(key.name, 0.0f));
}
Json Plain(const SaveGameData& data, const ValueKey<int32_t>& key) {
    // A missing level is exported as 1, the lowest that Value accepts on import.
    return data.Get(key.name, int32_t{1});
}
// The store's times are UTC whether or not the value says so.
Json Plain(const SaveGameData& data, const ValueKey<DateTime>& key) {
    std::string text = data.Get(key.name, DateTime::MIN_VALUE).ToIsoString();
    if (!text.ends_with('Z')) text += 'Z';
    return text;
}
// The record's text is parsed again so that it nests in the file as an object and not as a quoted
// string. A key with no text gives a default-constructed record.
template <class Record>
Json Plain(const SaveGameData& data, const RecordKey<Record>& key) {
    Record record;
    std::string problem;
    const std::string stored = data.Get(key.name, std::string());
    if (!stored.empty() && !RecordJson::Read(stored, record, problem)) record = Record{};
    return Json::parse(RecordJson::Write(record));
}

// Each reader turns a plain value back into the value the store keeps, or says what is wrong.
std::optional<SaveValue> Value(const Json& plain, const ValueKey<BigInteger>&, std::string& problem) {
    static const std::regex DIGITS("[0-9]{1,700}");
    if (!plain.is_string() || !std::regex_match(plain.get<std::string>(), DIGITS)) {
        problem = "is not a whole number from 0 up, written in decimal digits";
        return std::nullopt;
    }
    try {
        return BigInteger(plain.get<std::string>(), 10);
    } catch (const std::exception&) {
        problem = "is larger than any amount the game can hold";
        return std::nullopt;
    }
}
// Only the kind is checked here; the range is the loader's (SaveValueRules).
std::optional<SaveValue> Value(const Json& plain, const ValueKey<float>&, std::string& problem) {
    if (!plain.is_number()) {
        problem = "is not a number";
        return std::nullopt;
    }
    return plain.get<float>();
}
std::optional<SaveValue> Value(const Json& plain, const ValueKey<int32_t>&, std::string& problem) {
    if (!plain.is_number_integer() || plain.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        plain.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        problem = "is not a whole number";
        return std::nullopt;
    }
    return static_cast<int32_t>(plain.get<int64_t>());
}
std::optional<SaveValue> Value(const Json& plain, const ValueKey<DateTime>&, std::string& problem) {
    const auto time = plain.is_string() ? DateTime::ParseIso(plain.get<std::string>()) : std::nullopt;
    if (!time || *time == DateTime::MIN_VALUE) {
        problem = "is not a date and time such as 2026-12-23T09:30:00Z";
        return std::nullopt;
    }
    return *time;
}
template <class Record>
std::optional<SaveValue> Value(const Json& plain, const RecordKey<Record>&, std::string& problem) {
    Record record;
    if (!plain.is_object() || !RecordJson::Read(plain.dump(), record, problem)) {
        if (problem.empty()) problem = "not an object";
        problem = "cannot be read (" + problem + ")";
        return std::nullopt;
    }
    return RecordJson::Write(record);
}

}  // namespace

std::optional<std::string> SaveTransfer::Export(const engine::Preferences& store, std::string& error) {
    // The time of saving marks that a game exists. Without this check an empty store would export
    // a game made of defaults.
    if (!store.Has(SaveGameData::EntryName(SaveKeyName::SAVED_AT))) {
        error = "there is no saved game to export";
        return std::nullopt;
    }
    std::vector<SaveEntryProblem> problems;
    const SaveGameData data = SaveGameData::Read(store, problems);
    // An unreadable entry is missing from `data`, and Plain would silently replace it with a
    // default, so the export stops and names the first one.
    if (!problems.empty()) {
        error = "the saved entry " + Quoted(problems.front().key) + " cannot be read (" +
                problems.front().reason + ")";
        return std::nullopt;
    }
    Json game = Json::object();
    // Members are added in the order of the table, and the checksum below depends on that order.
    std::apply([&](const auto&... key) { ((game[std::string(key.name)] = Plain(data, key)), ...); },
               SaveKeyName::TABLE);
    Json file;
    file["format"] = FORMAT;
    file["version"] = VERSION;
    file["game"] = game;
    file["sha256"] = Checksum(game);
    return file.dump(2) + "\n";
}

std::optional<std::map<std::string, std::string>> SaveTransfer::Import(std::string_view text,
                                                                       std::string& error) {
    const Json file = Json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        error = "it is not a JSON file";
        return std::nullopt;
    }
    if (!file.contains("format") || file["format"] != FORMAT) {
        error = "it is not a saved game of Stratum";
        return std::nullopt;
    }
    if (!file.contains("version") || file["version"] != VERSION) {
        error = "its format version " +
                (file.contains("version") ? file["version"].dump() : std::string("(none)")) +
                " is not one this build reads (it reads " + std::to_string(VERSION) + ")";
        return std::nullopt;
    }
    if (!file.contains("game") || !file["game"].is_object()) {
        error = "it holds no game";
        return std::nullopt;
    }
    const Json& game = file["game"];
    if (!file.contains("sha256") || file["sha256"] != Checksum(game)) {
        error = "its checksum does not match what it holds: the file was changed or damaged";
        return std::nullopt;
    }
    std::map<std::string, std::string> entries;
    bool good = true;
    std::apply(
        [&](const auto&... key) {
            const auto read = [&](const auto& row) {
                if (!good) return;
                const std::string name(row.name);
                if (!game.contains(name)) {
                    error = "the key " + Quoted(name) + " is missing";
                    good = false;
                    return;
                }
                std::string problem;
                std::optional<SaveValue> value = Value(game[name], row, problem);
                if (value) {
                    if (auto outOfRange = SaveValueRules::Problem(name, *value)) {
                        problem = std::move(*outOfRange);
                        value.reset();
                    }
                }
                if (!value) {
                    error = "the value of " + Quoted(name) + " " + problem;
                    good = false;
                    return;
                }
                entries[SaveGameData::EntryName(name)] =
                    SaveEntryFormat::Encode(SaveGameData::TextForm(*value));
            };
            (read(key), ...);
        },
        SaveKeyName::TABLE);
    if (!good) return std::nullopt;
    // Whatever else loading refuses (a record the game cannot play with) is refused here by the
    // loader's own rule, so the next start never sets aside what was imported.
    const engine::MemoryPreferences imported({entries.begin(), entries.end()});
    if (const std::vector<SaveEntryProblem> problems = StoredGame::Problems(imported); !problems.empty()) {
        error = "the value of " + Quoted(problems.front().key) + " cannot be right (" +
                problems.front().reason + ")";
        return std::nullopt;
    }
    return entries;
}

}  // namespace game
