#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Floats to text and back, the same with every standard library (some have no floating-point
// <charconv>); the game keeps the "C" locale, so the point is always a full stop.
class NumberText {
public:
    // The shortest text that reads back as `value`: in fixed or scientific form, whichever is
    // shorter (fixed on a tie), as "60", "0.1", "1e+10", "-0".
    static std::string Shortest(float value);

    // All of `text` read as a float: an optional '-', digits with an optional '.', an optional
    // exponent, or "inf", "infinity" or "nan" in any case. None when any of it is something else,
    // or when the number lies beyond a float's range.
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace engine
