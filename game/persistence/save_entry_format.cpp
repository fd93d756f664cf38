/*
 * Turns a text into its stored entry and back. Encode quotes it as a JSON string and then encrypts
 * that; Decode undoes the steps in reverse and stops at the first that fails, so the error tells
 * how far the entry could be read.
 */
#include "game/persistence/save_entry_format.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/util/utf8.h"
#include "game/persistence/xor_cipher.h"

namespace game {

std::string SaveEntryFormat::Encode(std::string_view text) {
    if (!engine::Utf8::IsValid(text)) throw std::invalid_argument("Saved text is not valid UTF-8.");
    // Escapes quotes, backslashes and control characters only; everything else, non-ASCII
    // included, is written as it is.
    const std::string json = nlohmann::json(text).dump(-1, ' ', false);
    return XORCipher::Encrypt(json);
}

SaveEntryDecoding SaveEntryFormat::Decode(std::string_view stored) {
    std::optional<std::string> json = XORCipher::Decrypt(stored);
    if (!json) return {SaveEntryError::BadBase64, std::nullopt};
    // No bytes at all reads as no entry: no error and no text. A saved empty text differs, as
    // Encode gives it two quote characters, which decode to an empty string.
    if (json->empty()) return {};
    // Checked before parsing, since the parser rejects bad UTF-8 too and it would be reported as
    // BadJson.
    if (!engine::Utf8::IsValid(*json)) return {SaveEntryError::BadUtf8, std::nullopt};
    nlohmann::json value = nlohmann::json::parse(*json, nullptr, false);
    if (value.is_discarded()) return {SaveEntryError::BadJson, std::nullopt};
    if (!value.is_string()) return {SaveEntryError::NotAJsonString, std::nullopt};
    return {SaveEntryError::None, std::move(value.get_ref<std::string&>())};
}

std::string_view SaveEntryFormat::Describe(SaveEntryError error) {
    switch (error) {
        case SaveEntryError::None:
            return "readable";
        case SaveEntryError::BadBase64:
            return "not base64";
        case SaveEntryError::BadUtf8:
            return "not UTF-8";
        case SaveEntryError::BadJson:
            return "not JSON";
        case SaveEntryError::NotAJsonString:
            return "not a JSON string";
    }
    return "unknown";
}

}  // namespace game
