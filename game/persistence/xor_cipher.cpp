/*
 * Turns text into the base64 of its XORed bytes and back, with one key fixed when the program is
 * built. Only malformed base64 makes decoding fail: an entry written under another key comes back
 * as garbled bytes, not as none.
 */
#include "game/persistence/xor_cipher.h"

#include <algorithm>
#include <vector>

#include "engine/util/base64.h"

namespace game {

namespace {

constexpr std::string_view KEY = STRATUM_SAVE_SCRAMBLE_KEY;
// Apply takes its index modulo this length, so the check also rules out a modulus of zero.
static_assert(KEY.size() == 3, "STRATUM_SAVE_SCRAMBLE_KEY must have exactly three characters");
static_assert(std::all_of(KEY.begin(), KEY.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }),
              "STRATUM_SAVE_SCRAMBLE_KEY must be printable ASCII");

}  // namespace

std::string XORCipher::Encrypt(std::string_view text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    Apply(bytes);
    return engine::Base64::Encode(bytes);
}

std::optional<std::string> XORCipher::Decrypt(std::string_view base64) {
    std::optional<std::vector<std::uint8_t>> bytes = engine::Base64::Decode(base64);
    if (!bytes) return std::nullopt;
    Apply(*bytes);
    return std::string(bytes->begin(), bytes->end());
}

void XORCipher::Apply(std::span<std::uint8_t> bytes) {
    // With three characters, byte 4 is paired with KEY[1].
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= static_cast<std::uint8_t>(KEY[i % KEY.size()]);
}

}  // namespace game
