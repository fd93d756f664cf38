#include "game/persistence/save_transfer.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/memory_preferences.h"
#include "engine/util/sha256.h"
#include "support/game_harness.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// A store as a game in its second hour leaves it.
engine::MemoryPreferences::Table Stored() {
    // The amounts are base64 of a big-endian number: "AQA=" decodes to the bytes 01 00, which is 1
    // * 256 + 0 = 256.
    return testing::GameHarness::Entries({
        {"money", "AQA="},       // 256
        {"crystals", "Cg=="},    // 10
        {"experience", "MA=="},  // 48
        {"fractionalPartOfExperience", "0.25"},
        {"level", "3"},
        {"tunnels",
         R"({"tunnels":[{"state":0,"unlockingStartedAt":"0001-01-01T00:00:00","worker":{"powerLevel":2,"speedLevel":1}},{"state":2,"unlockingStartedAt":"0001-01-01T00:00:00","worker":null}]})"},
        {"savedAt", "12/23/2026 09:30:00"},
    });
}

// A failed export is reported here with its reason, and the empty text then makes the caller's
// parse fail too.
std::string Exported() {
    const engine::MemoryPreferences store(Stored());
    std::string error;
    const auto text = SaveTransfer::Export(store, error);
    EXPECT_TRUE(text) << error;
    return text.value_or("");
}

TEST(SaveTransferTest, AnExportedGameImportsToTheSameStoredEntries) {
    const Json file = Json::parse(Exported());
    EXPECT_EQ(file["version"], 1);
    EXPECT_EQ(file["game"]["money"], "256");
    EXPECT_EQ(file["game"]["experience"], "48");
    EXPECT_EQ(file["game"]["savedAt"], "2026-12-23T09:30:00Z");
    EXPECT_EQ(file["game"]["tunnels"]["tunnels"][0]["worker"]["powerLevel"], 2);
    EXPECT_EQ(file["game"]["skills"], Json::parse(R"({"skills":[]})"));  // absent: its defaults

    std::string error;
    const auto entries = SaveTransfer::Import(Exported(), error);
    ASSERT_TRUE(entries) << error;
    // What the store held comes back entry for entry; the absent records come as their defaults.
    for (const auto& [name, value] : Stored()) EXPECT_EQ(entries->at(name), value) << name;
    // Seven entries were stored, so the other six of the thirteen are the defaults that the import
    // filled in.
    EXPECT_EQ(entries->size(), 13u);

    // And the file made from the imported entries is the file it came from.
    const engine::MemoryPreferences again({entries->begin(), entries->end()});
    // Comparing whole texts also covers the member order and the checksum, which a comparison of
    // parsed values could let through.
    EXPECT_EQ(SaveTransfer::Export(again, error), Exported());
}

TEST(SaveTransferTest, AStoreWithoutAGameHasNothingToExport) {
    const engine::MemoryPreferences empty;
    std::string error;
    EXPECT_FALSE(SaveTransfer::Export(empty, error));
    EXPECT_EQ(error, "there is no saved game to export");
}

// Each change either breaks the checksum or, made by a tool that signs again, a rule of the save.
TEST(SaveTransferTest, AFileThatCannotBeRightIsRefusedWithItsReason) {
    const auto resigned = [](std::function<void(Json&)> change) {
        Json file = Json::parse(Exported());
        change(file["game"]);
        file["sha256"] = engine::Sha256Hex(file["game"].dump());
        return file.dump();
    };
    std::string digitChanged = Exported();
    digitChanged.replace(digitChanged.find("\"256\""), 5, "\"257\"");
    Json newer = Json::parse(Exported());
    newer["version"] = 2;
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {digitChanged, "its checksum does not match what it holds: the file was changed or damaged"},
        {newer.dump(), "its format version 2 is not one this build reads (it reads 1)"},
        {"{\"format\":\"stratum-save\",", "it is not a JSON file"},
        {R"({"format":"another game","version":1})", "it is not a saved game of Stratum"},
        {resigned([](Json& g) { g.erase("crystals"); }), "the key 'crystals' is missing"},
        {resigned([](Json& g) { g["money"] = "-5"; }),
         "the value of 'money' is not a whole number from 0 up, written in decimal digits"},
        {resigned([](Json& g) { g["money"] = std::string(700, '9'); }),
         "the value of 'money' is larger than any amount the game can hold"},
        {resigned([](Json& g) { g["level"] = 0; }), "the value of 'level' is not a level from 1 to 2234"},
        {resigned([](Json& g) { g["level"] = 2235; }), "the value of 'level' is not a level from 1 to 2234"},
        {resigned([](Json& g) { g["level"] = 1e12; }), "the value of 'level' is not a whole number"},
        {resigned([](Json& g) { g["fractionalPartOfExperience"] = 3.5; }),
         "the value of 'fractionalPartOfExperience' is not a fraction from 0 up to 1"},
        {resigned([](Json& g) { g["savedAt"] = "yesterday"; }),
         "the value of 'savedAt' is not a date and time such as 2026-12-23T09:30:00Z"},
        {resigned([](Json& g) { g["tunnels"]["tunnels"][0]["state"] = 9; }),
         "the value of 'tunnels' cannot be"},
        // A record that reads but that the game cannot play with, as loading judges it.
        {resigned([](Json& g) { g["upgrades"] = Json::parse(R"({"upgrades":[{"type":0,"level":-10}]})"); }),
         "the value of 'upgrades' cannot be right (upgrades[0].level -10 is not between 0 and 1000)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SaveTransfer::Import(c.text, error)) << c.error;
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    }
}

}  // namespace
}  // namespace game
