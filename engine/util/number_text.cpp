#include "engine/util/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) return false;
    }
    return true;
}

// Digits, with at most one '.' among them and at least one digit, then an optional exponent.
bool IsDecimal(std::string_view text) {
    size_t i = 0, digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == exponentStart) return false;
    }
    return i == text.size();
}

}  // namespace

std::string NumberText::Shortest(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back as the same float; printf rounds to the
    // nearest, so the first count that reads back is also the closest text of that length.
    char scientific[32];
    int count = 1;
    for (; count < 9; ++count) {
        std::snprintf(scientific, sizeof scientific, "%.*e", count - 1, static_cast<double>(value));
        if (std::strtof(scientific, nullptr) == value) break;
    }
    if (count == 9) std::snprintf(scientific, sizeof scientific, "%.8e", static_cast<double>(value));

    // "-d.ddde+XX" taken apart into the sign, the digits and the exponent.
    const std::string_view text(scientific);
    const bool negative = text.front() == '-';
    const size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') digits += c;
    const int exponent = std::atoi(scientific + e + 1);
    const int n = static_cast<int>(digits.size());

    std::string fixed;
    if (exponent >= n - 1) {
        // A whole number is written exactly in fixed form, all of its digits.
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        fixed = whole;
    } else if (exponent >= 0) {
        fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<size_t>(exponent + 1));
    } else {
        fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    const std::string shortScientific =
        digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + exponentText;
    const std::string& chosen = fixed.size() <= shortScientific.size() ? fixed : shortScientific;
    return (negative ? "-" : "") + chosen;
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    std::string_view magnitude = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
    const bool word = EqualsIgnoringCase(magnitude, "inf") || EqualsIgnoringCase(magnitude, "infinity") ||
                      EqualsIgnoringCase(magnitude, "nan");
    if (!word && !IsDecimal(magnitude)) return std::nullopt;
    const std::string copy(text);
    errno = 0;
    const float value = std::strtof(copy.c_str(), nullptr);
    if (!word && (std::isinf(value) || (value == 0 && errno == ERANGE))) return std::nullopt;
    return value;
}

}  // namespace engine
