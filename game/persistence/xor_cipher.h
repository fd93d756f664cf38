#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

// The scramble of stored entries: the bytes XORed with the three characters of the build's key,
// carried as base64. It keeps casual edits out of the save, nothing more.
class XORCipher {
public:
    static std::string Encrypt(std::string_view text);
    // The unscrambled bytes, which need not be valid UTF-8; none when the text is not base64.
    static std::optional<std::string> Decrypt(std::string_view base64);
    // XORs the bytes with the key's characters in turn from the first byte on; a second
    // application gives back the original bytes.
    static void Apply(std::span<std::uint8_t> bytes);
};

}  // namespace game
