#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/temporary_folder.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preferences_store.h"
#include "engine/prefs/sqlite_preferences.h"
#include "game/foundation/event_manager.h"
#include "game/persistence/crystals_data.h"
#include "game/persistence/double_income_data.h"
#include "game/persistence/player.h"
#include "game/persistence/power_ups_data.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_game.h"
#include "game/persistence/save_key_name.h"
#include "game/persistence/skills_data.h"
#include "game/persistence/tunnels_data.h"
#include "game/persistence/tutorial_data.h"
#include "game/persistence/upgrades_data.h"

namespace {

using game::BigInteger;
using game::DateTime;
using game::SaveGame;
using game::SaveKeyName;

const DateTime MARCH_FIRST = *DateTime::ParseIso("2024-03-01T10:15:30.1234567Z");

// The SQLite store in a temporary data dir, so the flush pays for a real fsync; the store is
// installed for the run, as the game does, with the save-game store and the event bus it raises
// its events on.
class StoreOnDisk {
public:
    StoreOnDisk() {
        engine::PreferencesStore::Install(std::make_unique<engine::SqlitePreferences>(_folder.path()));
        engine::Object* managers = engine::Object::Create("Managers");
        managers->AddComponent<game::EventManager>();
        managers->AddComponent<SaveGame>();
    }
    ~StoreOnDisk() {
        engine::Runtime::Reset();
        engine::PreferencesStore::Install(nullptr);
    }

private:
    bench::TemporaryFolder _folder;
};

// A mine well into the game: thirty tunnels with workers, one still unlocking.
game::TunnelsData LateTunnels() {
    game::TunnelsData data;
    for (int i = 0; i < 30; ++i) {
        data.tunnels.push_back({game::TunnelState::Unlocked, MARCH_FIRST, game::WorkerData{14, i % 15}});
    }
    data.tunnels.push_back({game::TunnelState::UnlockingInProgress, MARCH_FIRST, std::nullopt});
    return data;
}

BigInteger LateAmount(int round) {
    return BigInteger("123456789012345678901234567890", 10) + round;
}

// What saving the money costs on every destroyed block: the encoding, the write into the table and
// the store's memory, and the check for a pending commit (one is pending after the first save).
void BM_SaveBigIntegerMoney(benchmark::State& state) {
    StoreOnDisk store;
    const BigInteger amounts[] = {LateAmount(0), LateAmount(1)};
    int round = 0;
    for (auto _ : state) {
        SaveGame::SaveBigInteger(SaveKeyName::MONEY, amounts[round]);
        round ^= 1;
    }
}
BENCHMARK(BM_SaveBigIntegerMoney);

// A commit after every key changed: the twelve saves as the game makes them, then the commit,
// which writes "savedAt" and flushes the thirteen entries to disk in one transaction.
void BM_SaveEveryKeyAndCommitToDisk(benchmark::State& state) {
    StoreOnDisk store;
    game::TunnelsData tunnels = LateTunnels();
    game::UpgradesData upgrades;
    for (int type = 0; type < 6; ++type) upgrades.upgrades.emplace_back(static_cast<game::UpgradeType>(type));
    game::SkillsData skills;
    for (int type = 0; type < 3; ++type) skills.skills.emplace_back(static_cast<game::SkillType>(type));
    game::TutorialData tutorial;
    tutorial.shownTutorials = {game::TutorialStepName::DestroyingBlock, game::TutorialStepName::BuyingTunnel};
    int round = 0;
    for (auto _ : state) {
        SaveGame::SaveBigInteger(SaveKeyName::MONEY, LateAmount(round));
        SaveGame::SaveBigInteger(SaveKeyName::CRYSTALS, LateAmount(round));
        SaveGame::SaveBigInteger(SaveKeyName::EXPERIENCE, LateAmount(round));
        SaveGame::SaveFloat(SaveKeyName::FRACTIONAL_PART_OF_EXPERIENCE, 0.25f);
        SaveGame::SaveInt(SaveKeyName::LEVEL, 57 + round);
        tunnels.tunnels.back().worker = round % 2 ? std::optional<game::WorkerData>() : game::WorkerData{};
        game::Player::SaveTunnels(tunnels);
        upgrades.upgrades[0].level = round;
        game::Player::SaveUpgrades(upgrades);
        skills.skills[2].timeLeft = round;
        game::Player::SaveSkills(skills);
        game::Player::SaveCrystalsData({MARCH_FIRST.AddSeconds(round)});
        game::Player::SaveDoubleIncomeData({MARCH_FIRST.AddSeconds(round)});
        tutorial.skip = round % 2;
        game::Player::SaveTutorial(tutorial);
        game::Player::SavePowerUps({game::PowerUpType::MoreMoney, round + 0.5});
        SaveGame::ForceInstantCommit();
        ++round;
    }
}
BENCHMARK(BM_SaveEveryKeyAndCommitToDisk)->UseRealTime()->Unit(benchmark::kMillisecond);

// What a timed commit costs the frame it falls in: the wallet changed, then the store flushed,
// waiting for the disk (as the commits the rules make at once do) or handed to the writer thread
// (as the timed ones are). Only the caller's time counts; the writer's own is not the frame's.
void BM_TimedCommitOnTheFrame(benchmark::State& state) {
    const bool onWriterThread = state.range(0) != 0;
    StoreOnDisk store;
    engine::Preferences& prefs = engine::PreferencesStore::Current();
    int round = 0;
    for (auto _ : state) {
        SaveGame::SaveBigInteger(SaveKeyName::MONEY, LateAmount(round++));
        if (onWriterThread) {
            prefs.SaveInBackground();
            state.PauseTiming();
            prefs.CollectBackgroundSave(true);
            state.ResumeTiming();
        } else {
            prefs.Save();
        }
    }
}
BENCHMARK(BM_TimedCommitOnTheFrame)
    ->ArgName("writerThread")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_EncodeTunnelsRecord(benchmark::State& state) {
    const std::string tunnels = game::RecordJson::Write(LateTunnels());
    for (auto _ : state) benchmark::DoNotOptimize(game::SaveEntryFormat::Encode(tunnels));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tunnels.size()));
}
BENCHMARK(BM_EncodeTunnelsRecord);

}  // namespace
