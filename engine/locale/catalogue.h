#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/locale/plural_rule.h"

namespace engine {

struct PoFile;

// The words of one language: a translators' catalogue (.po) read into a table from English text
// to translation. English is the source language, so an empty catalogue is English, and every
// message the catalogue lacks — or translates unfit for use — is shown in English.
class Catalogue {
public:
    Catalogue();
    // From a parsed file. A translation that is fuzzy, empty, short of plural forms or whose
    // placeholders differ from the English is left out (see Fits).
    explicit Catalogue(const PoFile& file);

    // Reads a .po file. A missing, damaged or unusable one (its plural rule unreadable, or more
    // than MAX_FILE_SIZE) gives English with one log line naming the file, as does a file with
    // translations left out.
    static Catalogue Load(const std::string& path);
    // Far beyond the words of a game: a whole novel fits in a few MiB.
    static constexpr size_t MAX_FILE_SIZE = 8u << 20;
    // The same from a catalogue's text; `name` names it in the log line.
    static Catalogue FromText(std::string_view text, const std::string& name);

    std::string Get(std::string_view id, std::string_view context = {}) const;
    // The form for `n` of a message with plural forms; in English `id` for 1, `idPlural` else.
    std::string GetPlural(std::string_view id, std::string_view idPlural, uint64_t n,
                          std::string_view context = {}) const;

    size_t size() const { return _translations.size(); }
    const PluralRule& pluralRule() const { return _plural; }

    using Values = std::initializer_list<std::pair<std::string_view, std::string_view>>;
    // `text` with each {name} replaced by its value (numbers come formatted by the caller). A
    // placeholder without a value is dropped with one log line: a player never reads "{level}".
    // Braces around anything but a name are text.
    static std::string Format(std::string_view text, Values values);
    // The names of the placeholders of `text`, each once, sorted.
    static std::vector<std::string> Placeholders(std::string_view text);
    // Whether a translation can stand for its English: the same placeholders as the English text.
    // A plural form has those of the English plural, or — when it serves one count only, as
    // English's "One tunnel" does — any of the English's.
    static bool Fits(std::string_view translation, std::string_view id, std::string_view idPlural = {},
                     bool oneCount = false);

private:
    std::map<std::string, std::vector<std::string>, std::less<>> _translations;
    PluralRule _plural;
    size_t _leftOut = 0;
};

}  // namespace engine
