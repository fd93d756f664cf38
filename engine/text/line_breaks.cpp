#include "engine/text/line_breaks.h"

#include <algorithm>

namespace engine {

namespace {

// Marks that stay with the character before them: they never begin a line.
constexpr uint32_t NO_BREAK_BEFORE[] = {
    '!',    '%',    ')',    ',',    '.',    ':',    ';',    '?',    ']',    '}',    0x2019, 0x201D,
    0x2026, 0x3001, 0x3002, 0x3005, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019,
    0x301B, 0x301C, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E,
    0x3095, 0x3096, 0x309D, 0x309E, 0x30A0, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3,
    0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FB, 0x30FC, 0x30FD, 0x30FE, 0xFF01, 0xFF05, 0xFF09,
    0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF60, 0xFF61, 0xFF63, 0xFF64,
};
// Marks that stay with the character after them: they never end a line.
constexpr uint32_t NO_BREAK_AFTER[] = {
    '(',    '[',    '{',    0x2018, 0x201C, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010,
    0x3014, 0x3016, 0x3018, 0x301A, 0xFF08, 0xFF3B, 0xFF5B, 0xFF5F, 0xFF62,
};

static_assert(std::is_sorted(std::begin(NO_BREAK_BEFORE), std::end(NO_BREAK_BEFORE)));
static_assert(std::is_sorted(std::begin(NO_BREAK_AFTER), std::end(NO_BREAK_AFTER)));

template <size_t N>
bool Contains(const uint32_t (&sorted)[N], uint32_t c) {
    return std::binary_search(std::begin(sorted), std::end(sorted), c);
}

}  // namespace

uint32_t LineBreaks::Decode(std::string_view text, size_t at, size_t& length) {
    const auto c = static_cast<unsigned char>(text[at]);
    const size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
    length = 1;
    if (extra == 0) return c;
    if (extra == 4 || at + extra >= text.size()) return 0xFFFD;
    uint32_t code = c & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        code = code << 6 | (next & 0x3F);
    }
    length = 1 + extra;
    return code;
}

bool LineBreaks::IsCjk(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

std::vector<size_t> LineBreaks::Within(std::string_view word) {
    std::vector<size_t> breaks;
    uint32_t previous = 0;
    for (size_t at = 0, length = 0; at < word.size(); at += length) {
        const uint32_t c = Decode(word, at, length);
        if (at > 0 && (IsCjk(previous) || IsCjk(c)) && !Contains(NO_BREAK_BEFORE, c) &&
            !Contains(NO_BREAK_AFTER, previous)) {
            // Between two characters of spaced scripts ("x2", "LVL") the word stays whole.
            breaks.push_back(at);
        }
        previous = c;
    }
    return breaks;
}

}  // namespace engine
