#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Base64 with the standard alphabet ("+" and "/"), padded with "=", no line breaks.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // None unless the text is well-formed padded base64; the empty text is zero bytes.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
