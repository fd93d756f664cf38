#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Where a line may break inside a run of text that has no spaces. Words of scripts that put
// spaces between them never break inside; Chinese and Japanese break between any two characters,
// except that closing marks (。、」！ and small kana) never start a line and opening ones (「（)
// never end one.
class LineBreaks {
public:
    // Byte offsets inside `word` (never 0 or its end) where a line may start.
    static std::vector<size_t> Within(std::string_view word);
    // Whether the code point is written without spaces between words (ideographs, kana, their
    // punctuation and full-width forms).
    static bool IsCjk(uint32_t codePoint);
    // The code point at `at` of UTF-8 text and its length in bytes; a broken sequence reads as
    // one byte of U+FFFD.
    static uint32_t Decode(std::string_view text, size_t at, size_t& length);
};

}  // namespace engine
