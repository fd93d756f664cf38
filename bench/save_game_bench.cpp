#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/prefs/sqlite_preferences.h"
#include "engine/util/base64.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_key_name.h"

namespace {

namespace fs = std::filesystem;

// A temporary data dir on the same disk the system gives for temporary files, so the flush pays
// for a real fsync.
class TemporaryDataDir {
public:
    TemporaryDataDir() {
        std::string pattern = (fs::temp_directory_path() / "stratum-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
        path_ = pattern;
    }
    ~TemporaryDataDir() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// A mine well into the game: thirty tunnels with workers.
std::string TunnelsJson() {
    std::string json = R"({"tunnels":[)";
    for (int i = 0; i < 30; ++i) {
        if (i > 0) json += ',';
        json += R"({"state":2,"unlockingStartedAt":"2024-03-01T10:15:30.1234567Z","worker":{"powerLevel":)" +
                std::to_string(40 + i) + R"(,"speedLevel":)" + std::to_string(25 + i) + "}}";
    }
    return json + "]}";
}

std::string MoneyText(std::uint8_t lowByte) {
    const std::array<std::uint8_t, 9> bytes{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, lowByte};
    return engine::Base64::Encode(bytes);
}

// The text form of every key as a late game holds it.
std::array<std::string, 13> TextForms(int round) {
    const std::string amount = MoneyText(static_cast<std::uint8_t>(round));
    return {
        amount,
        amount,
        amount,
        "0.25",
        "57",
        TunnelsJson(),
        R"({"upgrades":[{"type":0,"level":12},{"type":1,"level":9},{"type":2,"level":4},{"type":3,"level":7}]})",
        R"({"skills":[{"type":0,"level":3,"endDateOfWaiting":"2024-03-01T10:20:00Z","timeLeft":0.0},)"
        R"({"type":1,"level":2,"endDateOfWaiting":"0001-01-01T00:00:00","timeLeft":12.5}]})",
        R"({"freeCrystalsWaitEndTime":"2024-03-01T11:00:00Z"})",
        R"({"endTime":"2024-03-01T10:45:00Z"})",
        R"({"shownTutorials":[0,1,2,3,4,5,6],"skip":false})",
        R"({"lastType":null,"timeLeft":0.0})",
        "03/01/2024 10:15:" + std::to_string(10 + round % 50)};
}

// What a commit costs when every key changed since the last one: the writes into memory and one
// flush to disk in one transaction.
void BM_CommitAllKeysToDisk(benchmark::State& state) {
    TemporaryDataDir dir;
    engine::SqlitePreferences prefs(dir.Path());
    std::array<std::array<std::string, 13>, 2> stored;
    for (int round = 0; round < 2; ++round) {
        const std::array<std::string, 13> texts = TextForms(round);
        for (size_t i = 0; i < texts.size(); ++i) stored[round][i] = game::SaveEntryFormat::Encode(texts[i]);
    }
    constexpr auto KEYS = game::SaveKeyName::GetAllFields();
    int round = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < KEYS.size(); ++i) {
            prefs.Set("savegame " + std::string(KEYS[i]), stored[round][i]);
        }
        if (!prefs.Save()) state.SkipWithError("flush failed");
        round ^= 1;
    }
}
BENCHMARK(BM_CommitAllKeysToDisk)->UseRealTime()->Unit(benchmark::kMillisecond);

// The part of saving the money that runs on every destroyed block: the entry's encoding and the
// write into the store's memory.
void BM_EncodeAndWriteMoney(benchmark::State& state) {
    TemporaryDataDir dir;
    engine::SqlitePreferences prefs(dir.Path());
    const std::string money = MoneyText(7);
    for (auto _ : state) {
        prefs.Set("savegame money", game::SaveEntryFormat::Encode(money));
    }
}
BENCHMARK(BM_EncodeAndWriteMoney);

void BM_EncodeTunnelsRecord(benchmark::State& state) {
    const std::string tunnels = TunnelsJson();
    for (auto _ : state) benchmark::DoNotOptimize(game::SaveEntryFormat::Encode(tunnels));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tunnels.size()));
}
BENCHMARK(BM_EncodeTunnelsRecord);

}  // namespace
