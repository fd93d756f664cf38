#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/locale/catalogue.h"

namespace engine {

// The language the game speaks: one catalogue, `locale/<code>.po` in the data folder, read when
// the language is chosen. English, the source language, needs none.
class Language {
public:
    static constexpr std::string_view ENGLISH = "en";

    // A catalogue that cannot be read gives English with one log line (see Catalogue::Load).
    static void Set(const std::string& code);
    // A catalogue given whole, for tests.
    static void Set(const std::string& code, Catalogue catalogue);
    static const std::string& code();
    static const Catalogue& catalogue();
    // Changes with every Set, so a label knows its translation is out of date.
    static uint64_t generation();

    // The languages the system prefers, most wanted first, as "de_DE" or "pt_BR" (SDL's reading of
    // LANGUAGE, LC_ALL, LC_MESSAGES and LANG, or of the browser's languages); none where the
    // platform cannot tell.
    static std::vector<std::string> SystemPreferences();
    // The first of `preferred` that `available` has: the whole code ("pt_BR"), else its language
    // alone ("de_AT" finds "de"), else another country's form of it ("pt_PT" finds "pt_BR").
    // English when none is.
    static std::string Match(const std::vector<std::string>& preferred,
                             std::span<const std::string_view> available);
};

// The current language's words for `id`: what every text a player sees goes through. The
// extraction of the template knows these names (see the Makefile's `pot` step).
std::string Tr(std::string_view id);
std::string Tr(std::string_view id, Catalogue::Values values);
std::string TrN(std::string_view id, std::string_view idPlural, uint64_t n, Catalogue::Values values);
// Marks a text for the template where it is written, without translating it: a label made with
// such a text translates it itself when it is drawn (Text), so it follows a change of language.
constexpr const char* Msg(const char* id) {
    return id;
}

}  // namespace engine
