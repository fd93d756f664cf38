#include "engine/locale/language.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/paths.h"
#include "engine/platform/platform.h"

namespace engine {

namespace {

struct State {
    std::string code{Language::ENGLISH};
    Catalogue catalogue;
    uint64_t generation = 0;
};

State& S() {
    static State state;
    return state;
}

// "de-AT" and "de_AT.UTF-8" alike become "de_AT".
std::string Normalised(std::string_view code) {
    std::string out(code.substr(0, code.find_first_of(".@")));
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}

}  // namespace

void Language::Set(const std::string& code) {
    Set(code, code == ENGLISH ? Catalogue() : Catalogue::Load(Paths::Data("locale/" + code + ".po")));
}

void Language::Set(const std::string& code, Catalogue catalogue) {
    State& s = S();
    s.code = code;
    s.catalogue = std::move(catalogue);
    ++s.generation;
}

const std::string& Language::code() {
    return S().code;
}

const Catalogue& Language::catalogue() {
    return S().catalogue;
}

uint64_t Language::generation() {
    return S().generation;
}

std::vector<std::string> Language::SystemPreferences() {
    std::vector<std::string> codes;
    if (!Platform::KnowsPreferredLanguages()) return codes;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return codes;
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string code = l->language;
        if (l->country) code += std::string("_") + l->country;
        codes.push_back(Normalised(code));
    }
    SDL_free(locales);
    return codes;
}

std::string Language::Match(const std::vector<std::string>& preferred,
                            std::span<const std::string_view> available) {
    const auto has = [&](std::string_view code) {
        return std::find(available.begin(), available.end(), code) != available.end();
    };
    for (const std::string& wanted : preferred) {
        const std::string code = Normalised(wanted);
        if (has(code)) return code;
        const std::string language = code.substr(0, code.find('_'));
        if (has(language)) return language;
        // Brazil's Portuguese serves a reader of Portugal's better than English would.
        const auto sameLanguage = std::find_if(available.begin(), available.end(), [&](std::string_view a) {
            return a.substr(0, a.find('_')) == language;
        });
        if (sameLanguage != available.end()) return std::string(*sameLanguage);
    }
    return std::string(ENGLISH);
}

std::string Tr(std::string_view id) {
    return Language::catalogue().Get(id);
}

std::string Tr(std::string_view id, Catalogue::Values values) {
    return Catalogue::Format(Language::catalogue().Get(id), values);
}

std::string TrN(std::string_view id, std::string_view idPlural, uint64_t n, Catalogue::Values values) {
    return Catalogue::Format(Language::catalogue().GetPlural(id, idPlural, n), values);
}

}  // namespace engine
