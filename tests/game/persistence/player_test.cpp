#include "game/persistence/player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/core/clock.h"
#include "engine/util/base64.h"

#include "game/boosts/experience.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_game.h"
#include "game/persistence/save_key_name.h"
#include "support/event_recorder.h"
#include "support/game_harness.h"

namespace game {
namespace {

using testing::EventRecorder;
using testing::GameHarness;

// Returns the decoded text of a key's entry. An absent entry gives nullopt, so a test can tell
// "never written" from "written as empty". It sees entries as soon as they are written, before a
// commit.
std::optional<std::string> EntryText(GameHarness& game, std::string_view key) {
    std::optional<std::string> stored = game.store().Get(SaveGameData::EntryName(key));
    if (!stored) return std::nullopt;
    return SaveEntryFormat::Decode(*stored).text;
}

// The harness gets no entries here, so each value below is a default or something made during
// Boot.
TEST(PlayerTest, AFirstLaunchStartsWithAnEmptyWalletAndFreshRecords) {
    GameHarness game;
    game.Boot();
    EXPECT_EQ(Player::money(), 0);
    EXPECT_EQ(Player::crystals(), 0);
    EXPECT_EQ(Player::experience(), 0);
    EXPECT_EQ(Player::fractionalPartOfExperience(), 0);
    EXPECT_EQ(Player::level(), 1);
    // The mine makes its two first tunnels when it starts.
    EXPECT_EQ(Player::tunnelsData().tunnels.size(), 2u);
    EXPECT_EQ(Player::upgradesData().upgrades.size(), 6u) << "a new game's six upgrades";
    EXPECT_EQ(Player::skillsData().skills.size(), 3u) << "a new game's three skills, none bought";
    EXPECT_EQ(Player::crystalsData().freeCrystalsWaitEndTime, DateTime::MIN_VALUE);
    EXPECT_EQ(Player::doubleIncomeData().endTime, DateTime::MIN_VALUE);
    EXPECT_TRUE(Player::tutorialData().shownTutorials.empty());
    EXPECT_FALSE(Player::tutorialData().skip);
    EXPECT_FALSE(Player::powerUpsData().lastType);
    EXPECT_EQ(Player::powerUpsData().timeLeft, 0);
    EXPECT_TRUE(Player::WasGameLaunchedForFirstTime());
}

TEST(PlayerTest, AmountsAreToldWithTheNewAmountInPlaceBeforeTheyAreSaved) {
    GameHarness game;
    game.Boot();
    struct Seen {
        BigInteger amount;
        std::optional<std::string> entry;
    };
    std::optional<Seen> money, crystals;
    EventRecorder::ListenToWallet(WalletAmount::Money, [&] {
        money = Seen{Player::money(), EntryText(game, SaveKeyName::MONEY)};
    });
    EventRecorder::ListenToWallet(WalletAmount::Crystals, [&] {
        crystals = Seen{Player::crystals(), EntryText(game, SaveKeyName::CRYSTALS)};
    });

    Player::SetMoney(256);
    Player::AddCrystals(7);
    ASSERT_TRUE(money && crystals);
    EXPECT_EQ(money->amount, 256);
    EXPECT_EQ(money->entry, std::nullopt);
    EXPECT_EQ(crystals->amount, 7);
    EXPECT_EQ(crystals->entry, std::nullopt);
    EXPECT_EQ(EntryText(game, SaveKeyName::MONEY), "AQA=");
    EXPECT_EQ(EntryText(game, SaveKeyName::CRYSTALS), "Bw==");
}

TEST(PlayerTest, AddingAndSubtractingGoThroughTheSetters) {
    GameHarness game;
    game.Boot();
    Player::AddMoney(100);
    Player::SubtractMoney(30);
    EXPECT_EQ(Player::money(), 70);
    EXPECT_TRUE(Player::HasEnoughMoney(70)) << "equality is enough";
    EXPECT_FALSE(Player::HasEnoughMoney(71));
    // 70 - 100 gives -30, so a caller that must not overspend has to ask HasEnoughMoney first.
    Player::SubtractMoney(100);
    EXPECT_EQ(Player::money(), -30) << "callers check first; nothing here stops a negative amount";

    Player::AddCrystals(5);
    Player::SubtractCrystals(2);
    EXPECT_TRUE(Player::HasEnoughCrystals(3));
    EXPECT_FALSE(Player::HasEnoughCrystals(4));
    EXPECT_EQ(EntryText(game, SaveKeyName::CRYSTALS), "Aw==");
}

TEST(PlayerTest, SetLevelIsToldOnceAndSavesTheLevel) {
    GameHarness game;
    game.Boot();
    EventRecorder* added = EventRecorder::ListenToWallet(WalletAmount::Level);
    Player::SetLevel(5);
    EXPECT_EQ(added->heard, 1);
    EXPECT_EQ(Player::level(), 5);
    EXPECT_EQ(EntryText(game, SaveKeyName::LEVEL), "5");
    EXPECT_TRUE(Player::HasEnoughLevel(5));
    EXPECT_FALSE(Player::HasEnoughLevel(6));
    Player::AddLevel();
    EXPECT_EQ(Player::level(), 6);
    EXPECT_EQ(added->heard, 2);
}

// The threshold at level 1 is 50. From 45, a gain of 3 fits and gives 48; a further 20 would make
// 68, so the total is cut to 50 and the carried 0.5 is dropped.
TEST(PlayerTest, ExperienceStopsExactlyAtTheNextLevelsThreshold) {
    GameHarness game(GameHarness::Entries(
        {{"savedAt", "12/23/2026 08:00:00"}, {"experience", "LQ=="}, {"fractionalPartOfExperience", "0.5"}}));
    game.Boot();
    ASSERT_EQ(Player::experience(), 45);
    Player::AddExperience(3);
    EXPECT_EQ(Player::experience(), 48);
    EXPECT_EQ(Player::fractionalPartOfExperience(), 0.5f) << "with no upgrade the fraction stays";

    // A super block of tunnel 1 pays 20: the total stops at 50 and the fraction goes.
    Player::AddExperience(20);
    EXPECT_EQ(Player::experience(), 50);
    EXPECT_EQ(Player::fractionalPartOfExperience(), 0);
    EXPECT_EQ(EntryText(game, SaveKeyName::EXPERIENCE), "Mg==");
    EXPECT_EQ(EntryText(game, SaveKeyName::FRACTIONAL_PART_OF_EXPERIENCE), "0");

    Player::AddExperience(5);
    EXPECT_EQ(Player::experience(), 50) << "nothing is added at the threshold";
}

TEST(PlayerTest, ExperienceWithNoLevelsManagerEnabledIsAProgrammingError) {
    GameHarness game;
    game.Boot();
    Experience::Instance().object().SetActive(false);
    EXPECT_THROW(Player::AddExperience(3), std::logic_error);
    EXPECT_EQ(Player::experience(), 0);
    Experience::Instance().object().SetActive(true);
    Player::AddExperience(3);
    EXPECT_EQ(Player::experience(), 3);
}

TEST(PlayerTest, EverythingSavedSurvivesTheNextLaunchOnceCommitted) {
    GameHarness game;
    game.Boot();
    Player::SetMoney(BigInteger("123456789012345678901234567890", 10));
    Player::SetCrystals(4);
    Player::SetLevel(3);
    Player::tunnelsData().tunnels = {
        {TunnelState::Unlocked, DateTime::MIN_VALUE, WorkerData{2, 3}},
        {TunnelState::UnlockingInProgress, DateTime(638700000000000000, DateTimeKind::Utc), std::nullopt}};
    Player::SaveTunnels(Player::tunnelsData());
    Player::tutorialData().shownTutorials = {TutorialStepName::DestroyingBlock,
                                             TutorialStepName::EmployingWorker};
    Player::SaveTutorial(Player::tutorialData());
    Player::powerUpsData() = {PowerUpType::MoreMoney, 12.5};
    Player::SavePowerUps(Player::powerUpsData());
    const std::string tunnels = RecordJson::Write(Player::tunnelsData());
    game.Advance(1);

    game.Relaunch();
    engine::Clock::Advance(std::chrono::minutes(1));
    game.Boot();
    EXPECT_EQ(Player::money().ToString(), "123456789012345678901234567890");
    EXPECT_EQ(Player::crystals(), 4);
    EXPECT_EQ(Player::level(), 3);
    EXPECT_EQ(RecordJson::Write(Player::tunnelsData()), tunnels);
    EXPECT_EQ(Player::tutorialData().shownTutorials.size(), 2u);
    EXPECT_EQ(Player::powerUpsData().lastType, PowerUpType::MoreMoney);
    EXPECT_EQ(Player::powerUpsData().timeLeft, 12.5);
    EXPECT_FALSE(Player::WasGameLaunchedForFirstTime());
}

// The second of play after SetMoney(10) commits it. The 20 is set with no time left for a commit,
// so the next launch reads 10.
TEST(PlayerTest, ACrashLosesOnlyWhatWasNotCommittedYet) {
    GameHarness game;
    game.Boot();
    Player::SetMoney(10);
    game.Advance(1);
    Player::SetMoney(20);
    game.Relaunch();
    game.Boot();
    EXPECT_EQ(Player::money(), 10);
}

TEST(PlayerTest, StoredValuesPlayCannotProduceCountAsDamagedAndReadAsDefaults) {
    // The byte form of -1: every one of the 280 bytes set.
    const std::string minusOne = engine::Base64::Encode(std::vector<uint8_t>(280, 0xFF));
    const std::map<std::string, std::string> cases[] = {
        {{"level", "0"}},
        {{"level", "-3"}},
        {{"level", "2235"}},
        {{"fractionalPartOfExperience", "NaN"}},
        {{"fractionalPartOfExperience", "1E+30"}},
        {{"fractionalPartOfExperience", "1"}},
        {{"fractionalPartOfExperience", "-0.5"}},
        {{"crystals", minusOne}},
        {{"experience", minusOne}},
        {{"tunnels", R"({"tunnels":[{"state":9}]})"}},
        {{"upgrades", R"([1,2])"}},
        {{"tutorial", R"({"shownTutorials":"0"})"}},
        {{"powerUps", "not json"}},
    };
    for (std::map<std::string, std::string> entries : cases) {
        const std::string key = entries.begin()->first;
        entries["savedAt"] = "12/23/2026 08:00:00";
        entries["money"] = "AQA=";
        GameHarness game(GameHarness::Entries(entries));
        game.Boot();
        EXPECT_EQ(game.log().Count(engine::LogLevel::Error), 1u) << key << ": " << entries.begin()->second;
        EXPECT_EQ(Player::money(), 256) << "the rest still loads";
        EXPECT_EQ(Player::level(), 1);
        EXPECT_EQ(Player::fractionalPartOfExperience(), 0);
        EXPECT_EQ(Player::tunnelsData().tunnels.size(), 2u) << "a fresh mine";
        EXPECT_EQ(Player::upgradesData().upgrades.size(), 6u);
        EXPECT_TRUE(Player::tutorialData().shownTutorials.empty());
        Player::AddMoney(1);
        SaveGame::ForceInstantCommit();
        EXPECT_EQ(game.store().PreservedCopies().size(), 1u) << key;
    }
}

// The upper edge of the accepted range: 2234 loads without an error, while 2235 counts as damaged
// in the test above.
TEST(PlayerTest, TheHighestLevelLoads) {
    GameHarness game(GameHarness::Entries({{"savedAt", "12/23/2026 08:00:00"}, {"level", "2234"}}));
    game.Boot();
    EXPECT_EQ(Player::level(), 2234);
    EXPECT_EQ(game.log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
