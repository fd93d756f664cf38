/*
 * Checks the layers of a stored save entry: text is turned into a JSON string, then scrambled into
 * base64. The tests look at the JSON in the middle as well as the round trip, so an error that
 * encoding and decoding share cannot cancel itself out. Damaged entries must come back with no
 * text and with the error of the layer that failed.
 */
#include "game/persistence/save_entry_format.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/persistence/xor_cipher.h"

namespace game {
namespace {

using namespace std::string_view_literals;

// What lies under the scramble: the JSON text the entry carries.
std::string JsonUnderScramble(std::string_view stored) {
    return XORCipher::Decrypt(stored).value_or("<none>");
}

TEST(SaveEntryFormatTest, WritesTheTextFormAsAJsonStringAndReadsItBack) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"5", R"("5")"},                                // the level 5
        {"AQA=", R"("AQA=")"},                          // money 256: the bytes 0x01 0x00
        {"", R"("")"},                                  // zero money: no bytes at all
        {"0.25", R"("0.25")"},                          // a fraction of experience
        {R"({"tunnels":[{"state":0,"worker":null}]})",  // a record's JSON, its quotes escaped
         R"("{\"tunnels\":[{\"state\":0,\"worker\":null}]}")"},
        {"back\\slash and / slash", R"("back\\slash and / slash")"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \x7f",
         "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \x7f\""},
        {"tab\tline\nnul\0bell\x07"sv, R"("tab\tline\nnul\u0000bell\u0007")"},
    };
    for (const auto& [text, json] : cases) {
        const std::string stored = SaveEntryFormat::Encode(text);
        EXPECT_EQ(JsonUnderScramble(stored), json);
        const SaveEntryDecoding decoded = SaveEntryFormat::Decode(stored);
        EXPECT_EQ(decoded.error, SaveEntryError::None) << json;
        EXPECT_EQ(decoded.text, std::string(text)) << json;
    }
}

TEST(SaveEntryFormatTest, AnEntryWithNoBytesHoldsNothingWhileAnEmptyJsonStringHoldsEmptyText) {
    const SaveEntryDecoding nothing = SaveEntryFormat::Decode("");
    EXPECT_EQ(nothing.error, SaveEntryError::None);
    EXPECT_EQ(nothing.text, std::nullopt);

    const SaveEntryDecoding zeroMoney = SaveEntryFormat::Decode(SaveEntryFormat::Encode(""));
    EXPECT_EQ(zeroMoney.error, SaveEntryError::None);
    EXPECT_EQ(zeroMoney.text, "");
}

TEST(SaveEntryFormatTest, NamesWhatIsWrongWithADamagedEntry) {
    // Ordered by layer, each case passing the layers before the one it fails. AQA lacks its base64
    // padding, 0xff occurs nowhere in UTF-8, and ED A0 80 encodes a surrogate, which UTF-8
    // forbids. Two strings in a row fail as JSON, while a bare 5 is valid JSON but no string.
    const std::pair<std::string, SaveEntryError> cases[] = {
        {"not base64!", SaveEntryError::BadBase64},
        {"AQA", SaveEntryError::BadBase64},
        {XORCipher::Encrypt("\"\xff\xfe\""), SaveEntryError::BadUtf8},
        {XORCipher::Encrypt("\"\xed\xa0\x80\""), SaveEntryError::BadUtf8},
        {XORCipher::Encrypt(R"("unterminated)"), SaveEntryError::BadJson},
        {XORCipher::Encrypt(R"("5" "6")"), SaveEntryError::BadJson},
        {XORCipher::Encrypt(R"("\x")"), SaveEntryError::BadJson},
        {XORCipher::Encrypt("5"), SaveEntryError::NotAJsonString},
        {XORCipher::Encrypt("null"), SaveEntryError::NotAJsonString},
        {XORCipher::Encrypt(R"({"tunnels":[]})"), SaveEntryError::NotAJsonString},
    };
    for (const auto& [stored, error] : cases) {
        const SaveEntryDecoding decoded = SaveEntryFormat::Decode(stored);
        EXPECT_EQ(decoded.error, error) << JsonUnderScramble(stored);
        EXPECT_EQ(decoded.text, std::nullopt);
    }
}

TEST(SaveEntryFormatTest, RefusesToWriteTextThatIsNotUtf8) {
    // C0 AF is an overlong encoding of the slash, which UTF-8 does not allow.
    EXPECT_THROW(SaveEntryFormat::Encode("\xc0\xaf"), std::invalid_argument);
}

}  // namespace
}  // namespace game
