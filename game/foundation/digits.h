#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game {

// Fixed-width decimal fields of the date-time and time-span text forms.
struct Digits {
    // Reads `count` digits at `at`; false when any of them is not a digit or the text is too short.
    static bool Read(std::string_view text, size_t at, size_t count, uint64_t& value) {
        if (at + count > text.size()) return false;
        value = 0;
        for (size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        }
        return true;
    }

    // How many digits follow one another from `at`.
    static size_t Count(std::string_view text, size_t at) {
        size_t end = at;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        return end - at;
    }
};

}  // namespace game
