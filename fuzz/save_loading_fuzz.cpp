// Feeds the save loader arbitrary stored entries. Whatever an entry holds, reading it never
// fails: it is a value of its key's kind, nothing, or a damaged entry with a reason. And what was
// read is stored again in a form that reads back the same, so a load followed by a save can
// neither lose nor change the player's data.
//
// One input is one entry: its first byte picks the save key, the rest is the stored value. When
// the second byte is odd the value behind it is scrambled first, so that the fuzzer reaches the
// JSON and the records beneath the envelope; otherwise the bytes are stored as they are. Entries
// are read independently of each other, so one at a time loses nothing and keeps each run short.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/memory_preferences.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_game_data.h"
#include "game/persistence/save_key_name.h"
#include "game/persistence/xor_cipher.h"

namespace {

using game::SaveKeyName;

[[noreturn]] void Fail(std::string_view what, std::string_view key) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(key.size()), key.data());
    std::abort();
}

game::SaveGameData ReadEntry(std::string_view key, std::string stored,
                             std::vector<game::SaveEntryProblem>& problems) {
    const engine::MemoryPreferences prefs(
        engine::MemoryPreferences::Table{{game::SaveGameData::EntryName(key), std::move(stored)}});
    return game::SaveGameData::Read(prefs, problems);
}

// A record that was read is written, read and written again: both writes must agree, or every
// save after a load would change the player's data.
template <class Record>
void CheckRecord(std::string_view key, const game::SaveGameData& loaded) {
    const std::string json = loaded.Get(key, std::string());
    if (json.empty()) return;
    Record record;
    std::string problem;
    if (!game::RecordJson::Read(json, record, problem)) {
        if (problem.empty()) Fail("a record was refused without a reason", key);
        return;
    }
    const std::string written = game::RecordJson::Write(record);
    Record again;
    if (!game::RecordJson::Read(written, again, problem)) Fail("a written record does not read back", key);
    if (game::RecordJson::Write(again) != written) Fail("a record changes at each save", key);
}

// The value stored again reads back as itself. A float keeps seven significant digits, so a
// fraction comes back nearly the same; an amount of zero is stored as nothing, which reads as 0.
template <class T>
void CheckStoredAgain(std::string_view key, const game::SaveGameData& loaded, T absent) {
    // An entry that reads as nothing stands for the game's own default (a level of 1), not this one.
    if (!loaded.Holds(key)) return;
    const T value = loaded.Get(key, absent);
    std::vector<game::SaveEntryProblem> problems;
    const game::SaveGameData again =
        ReadEntry(key, game::SaveEntryFormat::Encode(game::SaveGameData::TextForm(value)), problems);
    if (!problems.empty()) Fail("a stored value does not read back", key);
    const T read = again.Get(key, absent);
    if constexpr (std::is_same_v<T, float>) {
        if (std::isfinite(value) && !(std::fabs(read - value) <= std::fabs(value) * 1e-6f))
            Fail("a value changes when it is stored again", key);
    } else if (read != value) {
        Fail("a value changes when it is stored again", key);
    }
}

template <class Kind>
void CheckRow(std::string_view key, const game::SaveGameData& loaded, game::ValueKey<Kind>) {
    CheckStoredAgain(key, loaded, Kind{});
}

template <class Record>
void CheckRow(std::string_view key, const game::SaveGameData& loaded, game::RecordKey<Record>) {
    CheckRecord<Record>(key, loaded);
}

void Check(std::string_view key, const game::SaveGameData& loaded) {
    std::apply([&](const auto&... row) { ((row.name == key ? CheckRow(key, loaded, row) : void()), ...); },
               SaveKeyName::TABLE);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Damaged entries are logged as errors; the fuzzer's own output is what matters here.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    constexpr auto KEYS = SaveKeyName::GetAllFields();
    const std::string_view key = KEYS[data[0] % KEYS.size()];
    std::string value(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!value.empty() && (static_cast<uint8_t>(value[0]) & 1))
        value = game::XORCipher::Encrypt(value.substr(1));

    std::vector<game::SaveEntryProblem> problems;
    // Reading the key as its own kind would throw if the entry had become another kind.
    const game::SaveGameData loaded = ReadEntry(key, std::move(value), problems);
    for (const game::SaveEntryProblem& problem : problems) {
        if (problem.key != key || problem.reason.empty())
            Fail("a damaged entry without its key or reason", key);
    }
    if (problems.empty()) Check(key, loaded);
    return 0;
}
