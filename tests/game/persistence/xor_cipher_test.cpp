/*
 * Checks the XOR scrambling of stored text: Apply works on bytes in place and is its own inverse,
 * while Encrypt and Decrypt carry the result as base64.
 */
#include "game/persistence/xor_cipher.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/util/base64.h"

namespace game {
namespace {

TEST(XORCipherTest, ApplyingTwiceGivesBackEveryByte) {
    std::vector<std::uint8_t> original;
    // The 258 bytes cover each value from 0 to 255, and the cast wraps the last two to 0 and 1.
    for (int i = 0; i < 256 + 2; ++i) original.push_back(static_cast<std::uint8_t>(i));
    std::vector<std::uint8_t> bytes = original;
    XORCipher::Apply(bytes);
    EXPECT_NE(bytes, original);
    XORCipher::Apply(bytes);
    EXPECT_EQ(bytes, original);
}

TEST(XORCipherTest, ScramblesWithThreePrintableKeyCharactersInTurnFromTheFirstByte) {
    const std::string text(10, '\0');
    std::optional<std::vector<std::uint8_t>> scrambled = engine::Base64::Decode(XORCipher::Encrypt(text));
    ASSERT_TRUE(scrambled);
    ASSERT_EQ(scrambled->size(), text.size());
    // XOR with zero bytes leaves the key stream itself.
    for (size_t i = 0; i < scrambled->size(); ++i) {
        EXPECT_GE((*scrambled)[i], 0x20);
        EXPECT_LE((*scrambled)[i], 0x7E);
        if (i >= 3) {
            // The key repeats every three bytes, so byte 3 must equal byte 0 and byte 4 byte 1.
            EXPECT_EQ((*scrambled)[i], (*scrambled)[i - 3]) << i;
        }
    }
}

TEST(XORCipherTest, DecryptGivesBackAnyBytesAndRefusesWhatIsNotBase64) {
    for (std::string_view text : {"", "\"5\"", "\xff\xfe not UTF-8", "caf\xc3\xa9"}) {
        EXPECT_EQ(XORCipher::Decrypt(XORCipher::Encrypt(text)), text);
    }
    // Three characters without padding are refused, since padded base64 comes in groups of four.
    EXPECT_EQ(XORCipher::Decrypt("AQA"), std::nullopt);
    EXPECT_EQ(XORCipher::Decrypt("not base64!"), std::nullopt);
}

}  // namespace
}  // namespace game
