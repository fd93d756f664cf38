#include "game/boosts/upgrades.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/ui/text.h"
#include "game/foundation/decimal.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_game.h"
#include "game/persistence/save_game_data.h"
#include "game/persistence/save_key_name.h"
#include "game/persistence/tunnels_data.h"
#include "game/ui/top_bar.h"
#include "support/analytics_recorder.h"
#include "support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;

// Compared as text with both the live list and the stored one, so the order of the records and the
// lack of spaces matter.
constexpr const char* NEW_GAME_LIST =
    R"({"upgrades":[{"type":0,"level":0},{"type":1,"level":0},{"type":2,"level":0},)"
    R"({"type":3,"level":0},{"type":4,"level":0},{"type":5,"level":0}]})";

// Reads the entry from the store itself and decodes it, so a test sees what was saved and not what
// the game holds in memory. A missing entry gives nullopt, which equals no expected text.
std::optional<std::string> StoredUpgrades(GameHarness& game) {
    const std::optional<std::string> stored =
        game.store().Get(SaveGameData::EntryName(SaveKeyName::UPGRADES));
    if (!stored) return std::nullopt;
    return SaveEntryFormat::Decode(*stored).text;
}

engine::MemoryPreferences::Table StoredGame(const std::string& upgrades) {
    return GameHarness::Entries({{"savedAt", "12/23/2026 08:00:00"}, {"upgrades", upgrades}});
}

TEST(UpgradesTest, ANewGameStoresSixRecordsAtTheirStartValues) {
    GameHarness game;
    game.Boot();
    EXPECT_EQ(RecordJson::Write(Upgrades::Instance().data()), NEW_GAME_LIST);
    EXPECT_EQ(StoredUpgrades(game), NEW_GAME_LIST);
    for (const UpgradeData& upgrade : Upgrades::Instance().data().upgrades)
        EXPECT_EQ(Upgrades::Instance().GetCurrentValue(upgrade.type), 1.0);
}

TEST(UpgradesTest, AStoredListIsUsedAsItIsNeverCompletedNorReordered) {
    const std::string stored =
        R"({"upgrades":[{"type":3,"level":2},{"type":0,"level":1},{"type":3,"level":5}]})";
    GameHarness game(StoredGame(stored));
    game.Boot();
    const Upgrades& upgrades = Upgrades::Instance();
    EXPECT_EQ(RecordJson::Write(upgrades.data()), stored);
    // Level 2 gives 1 + 2 × 0.2 = 1.4; the later record of the same type, at level 5, would give
    // 2.
    EXPECT_DOUBLE_EQ(upgrades.GetCurrentValue(UpgradeType::BetterBlocks), 1.4) << "the first record counts";
    EXPECT_DOUBLE_EQ(upgrades.GetCurrentValue(UpgradeType::PlayersPowerOfDestroyingBlocks), 1.5);
    EXPECT_DOUBLE_EQ(upgrades.GetCurrentValue(UpgradeType::Experience), 1.0)
        << "a missing type is at its start";
    EXPECT_EQ(game.log().Count(engine::LogLevel::Error), 0u);
    // Types 1, 2, 4 and 5 have no record.
    EXPECT_EQ(game.log().Count(engine::LogLevel::Warning), 4u) << "one line per missing type";
    EXPECT_EQ(StoredUpgrades(game), stored) << "nothing was written over it";
}

// The rows hold an unknown type, a negative level, a level one past the limit and a number too big
// for 32 bits. The first two begin with a sound record at level 2, and it is dropped as well: one
// bad record discards the whole list.
TEST(UpgradesTest, ARecordPlayCannotProduceMakesTheEntryDamagedAndTheUpgradesStartAfresh) {
    for (const char* stored : {
             R"({"upgrades":[{"type":0,"level":2},{"type":6,"level":0}]})",
             R"({"upgrades":[{"type":0,"level":2},{"type":1,"level":-1}]})",
             R"({"upgrades":[{"type":0,"level":1001}]})",
             R"({"upgrades":[{"type":0,"level":99999999999}]})",
         }) {
        GameHarness game(StoredGame(stored));
        game.Boot();
        EXPECT_EQ(game.log().Count(engine::LogLevel::Error), 1u) << stored;
        EXPECT_EQ(RecordJson::Write(Upgrades::Instance().data()), NEW_GAME_LIST) << stored;
        SaveGame::ForceInstantCommit();
        // This has to be a fatal check, since front() on an empty list below would be undefined.
        ASSERT_EQ(game.store().PreservedCopies().size(), 1u) << "the damaged store is kept aside: " << stored;
        const auto& copy = game.store().PreservedCopies().front();
        EXPECT_EQ(SaveEntryFormat::Decode(copy.at(SaveGameData::EntryName(SaveKeyName::UPGRADES))).text,
                  stored);
    }
}

TEST(UpgradesTest, BuyingALevelRaisesItsValueAndSavesAndReportsIt) {
    GameHarness game;
    testing::AnalyticsRecorder analytics;
    game.Boot();
    Upgrades& upgrades = Upgrades::Instance();
    // A reference into the live list, so the purchase shows through it; a copy would stay at level
    // 0.
    UpgradeData& power = upgrades.data().upgrades[0];
    upgrades.BuyUpgradeLevel(power);
    EXPECT_EQ(power.level, 1);
    EXPECT_DOUBLE_EQ(upgrades.GetCurrentValue(UpgradeType::PlayersPowerOfDestroyingBlocks), 1.5);
    EXPECT_EQ(Upgrades::GetPriceForBuyingLevel(power).ToString(), "510");
    EXPECT_EQ(StoredUpgrades(game), RecordJson::Write(upgrades.data()));
    EXPECT_EQ(analytics.events(),
              std::vector<std::string>{"Players Power Of Destroying Blocks upgrade was bought"});

    // Experience already reads its upgrade.
    upgrades.BuyUpgradeLevel(upgrades.data().upgrades[2]);
    // Record 2 is Experience, now at level 1 with a value of 1.1, so 10 points are credited as 11.
    Player::AddExperience(10);
    EXPECT_EQ(Player::experience(), 11);
}

TEST(UpgradesTest, OnlyBetterBlocksRefreshTheProfitRateAndTheTunnelsIncomes) {
    GameHarness game;
    game.Boot();
    TunnelsManager::Instance().EmployWorkerInLastTunnel(false);
    TunnelData& tunnel = Player::tunnelsData().tunnels.front();
    ASSERT_TRUE(tunnel.WasWorkerHired());
    const Decimal income = tunnel.incomeOfMoneyPerSecond;
    // The loop resets the income to zero and looks for this amount to return, so a zero here would
    // make every upgrade seem to refresh it.
    ASSERT_GT(income, Decimal());
    Upgrades& upgrades = Upgrades::Instance();
    engine::Text& rate = *TopBar::Instance().moneyProfitRate;
    for (UpgradeData& upgrade : upgrades.data().upgrades) {
        // Both marks are set again before each purchase, so a refresh by one upgrade cannot be
        // taken for one by the next.
        rate.text = "stale";
        tunnel.incomeOfMoneyPerSecond = Decimal();
        upgrades.BuyUpgradeLevel(upgrade);
        const bool refreshes = upgrade.type == UpgradeType::BetterBlocks;
        EXPECT_EQ(rate.text != "stale", refreshes) << UpgradeTypeName(upgrade.type);
        // The income returns to the same amount even with BetterBlocks one level higher, because
        // blocks in the first tunnels need one unit of work at any level.
        EXPECT_EQ(tunnel.incomeOfMoneyPerSecond == income, refreshes) << UpgradeTypeName(upgrade.type);
    }
}

TEST(UpgradesTest, NothingIsSoldPastTheHighestLevel) {
    GameHarness game(StoredGame(R"({"upgrades":[{"type":1,"level":1000}]})"));
    game.Boot();
    // Created after Boot, so the list covers only the refused purchase.
    testing::AnalyticsRecorder analytics;
    Upgrades::Instance().BuyUpgradeLevel(Upgrades::Instance().data().upgrades[0]);
    EXPECT_EQ(Upgrades::Instance().data().upgrades[0].level, 1000);
    // The types missing from this save are logged as warnings, so the single error belongs to the
    // refusal.
    EXPECT_EQ(game.log().Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(analytics.events().empty());
}

}  // namespace
}  // namespace game
