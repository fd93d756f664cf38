#pragma once

#include <array>
#include <string_view>

namespace game {

// The languages the game ships, in the settings panel's order: each named in its own words, so a
// player who landed in one they cannot read still finds their own.
struct ShippedLanguage {
    std::string_view code;
    std::string_view name;
};

constexpr std::array<ShippedLanguage, 8> LANGUAGES{{
    {"en", "English"},
    {"de", "Deutsch"},
    {"fr", "Français"},
    {"es", "Español"},
    {"pt_BR", "Português (Brasil)"},
    {"ru", "Русский"},
    {"ja", "日本語"},
    {"zh_CN", "简体中文"},
}};

// The place of `code` in LANGUAGES; LANGUAGES.size() for a language the game does not speak.
constexpr size_t LanguageIndex(std::string_view code) {
    size_t i = 0;
    while (i < LANGUAGES.size() && LANGUAGES[i].code != code) ++i;
    return i;
}

constexpr std::array<std::string_view, LANGUAGES.size()> LanguageCodes() {
    std::array<std::string_view, LANGUAGES.size()> codes{};
    for (size_t i = 0; i < LANGUAGES.size(); ++i) codes[i] = LANGUAGES[i].code;
    return codes;
}

// The player's text sizes, in percent.
constexpr std::array<int, 3> TEXT_SIZES{100, 120, 140};

}  // namespace game
