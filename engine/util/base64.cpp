/*
 * Converts bytes to base64 text and back, three bytes to four digits at a time. Both directions
 * rest on ALPHABET: Encode indexes it directly and Decode uses VALUES, its inverse built at
 * compile time. Decode gives no partial result: one bad character rejects the whole text.
 */
#include "engine/util/base64.h"

#include <array>

namespace engine {

namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Cannot clash with a digit, whose values run from 0 to 63.
constexpr std::uint8_t NOT_BASE64 = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeValues() {
    std::array<std::uint8_t, 256> values{};
    values.fill(NOT_BASE64);
    for (size_t i = 0; i < ALPHABET.size(); ++i) values[static_cast<unsigned char>(ALPHABET[i])] = i;
    return values;
}

constexpr std::array<std::uint8_t, 256> VALUES = MakeValues();

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) text += ALPHABET[group >> shift & 0x3F];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits. The single byte 77 gives the digits 19 and 16, so
        // "TQ==".
        std::uint32_t group = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
        text += ALPHABET[group >> 18 & 0x3F];
        text += ALPHABET[group >> 12 & 0x3F];
        text += rest == 2 ? ALPHABET[group >> 6 & 0x3F] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // A non-empty text has at least four characters here, so looking at the last two stays in
    // range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t digits = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (size_t j = 0; j < 4; ++j) {
            // Padding is skipped only at the end of the last group; an "=" elsewhere looks up
            // NOT_BASE64 and fails. The unsigned cast keeps bytes above 0x7F from becoming
            // negative indexes.
            std::uint8_t value = j < digits ? VALUES[static_cast<unsigned char>(text[i + j])] : 0;
            if (value == NOT_BASE64) return std::nullopt;
            group = group << 6 | value;
        }
        // Four digits carry three bytes, three carry two and two carry one.
        for (size_t j = 0; j + 1 < digits; ++j) bytes.push_back(group >> (16 - 8 * j) & 0xFF);
    }
    return bytes;
}

}  // namespace engine
