/*
 * Covers SaveGameData, the typed table between the game's values and their stored texts. The first
 * test fixes the text form of each kind, the second the rule that a key is read as the kind it was
 * last set to, and the third how reading a store sorts readable entries from unreadable ones.
 */
#include "game/persistence/save_game_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/memory_preferences.h"
#include "engine/util/base64.h"
#include "game/persistence/save_entry_format.h"

namespace game {
namespace {

TEST(SaveGameDataTest, EveryKindHasItsCultureInvariantTextForm) {
    // Amounts are base64 of big-endian two's complement bytes: 256 is 01 00, zero has no bytes,
    // and -1 fills 280 bytes with FF. Floats keep seven significant digits, so 123456789 becomes
    // 1.234568E+08. The time span is a day, 90 minutes and 5 ticks, negated. The date drops its
    // fraction: 07.89 seconds gives 07, not 08.
    const std::pair<SaveValue, std::string> cases[] = {
        {std::string("caf\xc3\xa9"), "caf\xc3\xa9"},
        {int32_t{-5}, "-5"},
        {int64_t{-9'000'000'000}, "-9000000000"},
        {uint64_t{18'446'744'073'709'551'615u}, "18446744073709551615"},
        {BigInteger(256), "AQA="},
        {BigInteger(0), ""},
        {BigInteger(-1), engine::Base64::Encode(std::vector<uint8_t>(280, 0xFF))},
        {true, "True"},
        {false, "False"},
        {0.25f, "0.25"},
        {0.1f, "0.1"},
        {1.0f / 3, "0.3333333"},
        {123456789.0f, "1.234568E+08"},
        {0.00001f, "1E-05"},
        {0.0f, "0"},
        {TimeSpan(-(TimeSpan::TICKS_PER_DAY + 90 * TimeSpan::TICKS_PER_MINUTE + 5)), "-1.01:30:00.0000005"},
        {*DateTime::ParseIso("2026-03-04T05:06:07.89Z"), "03/04/2026 05:06:07"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(SaveGameData::TextForm(value), text) << text;
}

TEST(SaveGameDataTest, ReadingAKeyAsAnotherKindNamesBothKinds) {
    SaveGameData data;
    data.Set("text", std::string("x"));
    data.Set("amount", BigInteger(7));
    data.Set("when", DateTime::MIN_VALUE);
    data.Set("number", int64_t{3});
    // Runs one read and returns its error text, so that every pair of kinds below fits on one
    // expectation. The message names the requested kind first, then the stored one.
    auto message = [&](auto read) {
        try {
            read();
        } catch (const SaveValueKindError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    const std::string prefix = "The value type you're trying to get (";
    EXPECT_EQ(message([&] { data.Get("text", BigInteger()); }),
              prefix + "BigInteger) differs from the one stored in the SaveGame (string).");
    EXPECT_EQ(message([&] { data.Get("amount", std::string()); }),
              prefix + "string) differs from the one stored in the SaveGame (BigInteger).");
    EXPECT_EQ(message([&] { data.Get("when", TimeSpan()); }),
              prefix + "TimeSpan) differs from the one stored in the SaveGame (DateTime).");
    EXPECT_EQ(message([&] { data.Get("number", uint64_t{0}); }),
              prefix + "ulong) differs from the one stored in the SaveGame (long).");
    EXPECT_EQ(message([&] { data.Get("number", false); }),
              prefix + "bool) differs from the one stored in the SaveGame (long).");

    data.Set("number", 0.5f);
    EXPECT_EQ(data.Get("number", 0.0f), 0.5f) << "a key takes the kind of its last value";
    EXPECT_EQ(data.Get("absent", int32_t{9}), 9);
}

TEST(SaveGameDataTest, ReadingTellsWhichEntriesDoNotHoldTheirKeysKind) {
    // Each bad entry decodes as an entry but misses its key's exact text form: an hour of one
    // digit, 281 bytes where 280 is the limit, missing padding, a trailing space, a decimal comma.
    // The problems come in Read's own order, not that of this table.
    engine::MemoryPreferences prefs({
        {"savegame savedAt", SaveEntryFormat::Encode("12/23/2026 9:00:00")},
        {"savegame money", SaveEntryFormat::Encode(engine::Base64::Encode(std::vector<uint8_t>(281, 1)))},
        {"savegame crystals", SaveEntryFormat::Encode("AQA")},
        {"savegame level", SaveEntryFormat::Encode("5 ")},
        {"savegame fractionalPartOfExperience", SaveEntryFormat::Encode("0,25")},
        {"savegame experience", ""},
        {"savegame tunnels", SaveEntryFormat::Encode("")},
    });
    std::vector<SaveEntryProblem> problems;
    const SaveGameData data = SaveGameData::Read(prefs, problems);
    std::vector<std::string> keys;
    for (const SaveEntryProblem& problem : problems) keys.push_back(problem.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"money", "crystals", "fractionalPartOfExperience", "level",
                                              "savedAt"}));
    // With nothing stored the key has no kind either, so asking for a string gives the default
    // instead of a kind error.
    EXPECT_EQ(data.Get("experience", std::string("absent")), "absent")
        << "an entry with no bytes holds nothing";
    EXPECT_EQ(data.Get("tunnels", std::string("absent")), "") << "an empty JSON string is empty text";
}

}  // namespace
}  // namespace game
