#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class SaveEntryError { None, BadBase64, BadUtf8, BadJson, NotAJsonString };

struct SaveEntryDecoding {
    SaveEntryError error = SaveEntryError::None;
    // The value's text form; none when the entry holds nothing, which reads as an absent entry.
    std::optional<std::string> text;
};

// The stored form of one entry: the value's text form as a JSON string, its UTF-8 bytes
// scrambled by XORCipher, as base64.
class SaveEntryFormat {
public:
    // Throws std::invalid_argument when the text is not valid UTF-8: our own values always are.
    static std::string Encode(std::string_view text);
    static SaveEntryDecoding Decode(std::string_view stored);
    // A few words for the log: "not base64", "not UTF-8", ...
    static std::string_view Describe(SaveEntryError error);
};

}  // namespace game
