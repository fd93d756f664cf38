#pragma once

#include <string_view>

namespace engine {

class Utf8 {
public:
    // True for well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF.
    static bool IsValid(std::string_view text);
};

}  // namespace engine
