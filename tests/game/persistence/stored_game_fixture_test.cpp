#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/sqlite_preferences.h"
#include "game/persistence/crystals_data.h"
#include "game/persistence/double_income_data.h"
#include "game/persistence/power_ups_data.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_game_data.h"
#include "game/persistence/save_key_name.h"
#include "game/persistence/skills_data.h"
#include "game/persistence/tunnels_data.h"
#include "game/persistence/tutorial_data.h"
#include "game/persistence/upgrades_data.h"

namespace game {
namespace {

// tests/fixtures/stored_game holds a store that an earlier build of the game wrote through its own
// savers and commit: every key set to a value worth keeping (a 39-digit amount, a fraction, three
// tunnels with and without a worker, a date-time with seven digits of fraction, a null power-up
// type...), plus one entry that is not a key. Players' phones hold stores like it, so whatever
// the code becomes, it must read the same values and write back the very same bytes.
class StoredGameFixtureTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("stratum-fixture-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(std::filesystem::path(STRATUM_TEST_FIXTURES_DIR) / "stored_game" /
                                       engine::SqlitePreferences::FILE_NAME,
                                   dir / engine::SqlitePreferences::FILE_NAME);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

// The record's JSON read into its type and written again.
template <class Record>
std::string RecordRoundTrip(const std::string& json) {
    Record record;
    std::string problem;
    EXPECT_TRUE(RecordJson::Read(json, record, problem)) << problem;
    return RecordJson::Write(record);
}

TEST_F(StoredGameFixtureTest, ReadsTheSameValuesAndWritesBackTheSameBytes) {
    engine::SqlitePreferences prefs(dir);
    std::vector<SaveEntryProblem> problems;
    const SaveGameData data = SaveGameData::Read(prefs, problems);
    EXPECT_TRUE(problems.empty());

    EXPECT_EQ(data.Get<BigInteger>("money", 0), BigInteger("123456789012345678901234567890123456789", 10));
    EXPECT_EQ(data.Get<BigInteger>("crystals", 0), BigInteger(256));
    EXPECT_EQ(data.Get<BigInteger>("experience", 0), BigInteger("98765432109876543210", 10));
    EXPECT_EQ(data.Get<float>("fractionalPartOfExperience", 0), 0.1f);
    EXPECT_EQ(data.Get<int32_t>("level", 1), 57);
    EXPECT_EQ(data.Get<DateTime>("savedAt", DateTime::MIN_VALUE),
              *DateTime::ParseGeneral("12/23/2026 09:00:01"));
    EXPECT_EQ(data.Get<std::string>("tutorial", ""), R"({"shownTutorials":[0,2,7],"skip":true})");
    EXPECT_EQ(data.Get<std::string>("notAKey", "absent"), "absent");

    // Each key's value in its text form, records through their type: the text the entry holds.
    auto text = [&](const char* key) { return data.Get<std::string>(key, ""); };
    const std::pair<const char*, std::function<std::string()>> keys[] = {
        {"money", [&] { return SaveGameData::TextForm(data.Get<BigInteger>("money", 0)); }},
        {"crystals", [&] { return SaveGameData::TextForm(data.Get<BigInteger>("crystals", 0)); }},
        {"experience", [&] { return SaveGameData::TextForm(data.Get<BigInteger>("experience", 0)); }},
        {"fractionalPartOfExperience",
         [&] { return SaveGameData::TextForm(data.Get<float>("fractionalPartOfExperience", 0)); }},
        {"level", [&] { return SaveGameData::TextForm(data.Get<int32_t>("level", 1)); }},
        {"tunnels", [&] { return RecordRoundTrip<TunnelsData>(text("tunnels")); }},
        {"upgrades", [&] { return RecordRoundTrip<UpgradesData>(text("upgrades")); }},
        {"skills", [&] { return RecordRoundTrip<SkillsData>(text("skills")); }},
        {"crystalsPanel", [&] { return RecordRoundTrip<CrystalsData>(text("crystalsPanel")); }},
        {"doubleIncome", [&] { return RecordRoundTrip<DoubleIncomeData>(text("doubleIncome")); }},
        {"tutorial", [&] { return RecordRoundTrip<TutorialData>(text("tutorial")); }},
        {"powerUps", [&] { return RecordRoundTrip<PowerUpsData>(text("powerUps")); }},
        {"savedAt",
         [&] { return SaveGameData::TextForm(data.Get<DateTime>("savedAt", DateTime::MIN_VALUE)); }},
    };
    ASSERT_EQ(std::size(keys), SaveKeyName::GetAllFields().size());
    for (const auto& [key, textForm] : keys) {
        EXPECT_EQ(SaveEntryFormat::Encode(textForm()), prefs.Get(SaveGameData::EntryName(key))) << key;
    }
}

}  // namespace
}  // namespace game
