#include "engine/locale/catalogue.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/log.h"
#include "engine/locale/po_file.h"
#include "engine/util/bounded_read.h"

namespace engine {

namespace {

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The length of the placeholder "{name}" at `at`, or 0 when there is none.
size_t PlaceholderAt(std::string_view text, size_t at) {
    if (text[at] != '{' || at + 1 >= text.size() || !IsNameStart(text[at + 1])) return 0;
    size_t end = at + 2;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    return end < text.size() && text[end] == '}' ? end + 1 - at : 0;
}

std::set<std::string>& Reported() {
    static std::set<std::string> texts;
    return texts;
}

}  // namespace

Catalogue::Catalogue() = default;

Catalogue::Catalogue(const PoFile& file) {
    if (auto header = file.HeaderField("Plural-Forms")) {
        if (auto rule = PluralRule::Parse(*header)) _plural = std::move(*rule);
    }
    for (const PoFile::Entry& entry : file.entries) {
        if (entry.id.empty()) continue;
        const size_t forms = entry.plural() ? static_cast<size_t>(_plural.forms()) : 1;
        bool usable = !entry.fuzzy && entry.translations.size() == forms;
        for (size_t form = 0; usable && form < forms; ++form) {
            const std::string& text = entry.translations[form];
            usable = !text.empty() &&
                     Fits(text, entry.id, entry.idPlural, _plural.ServesOneCount(static_cast<int>(form)));
        }
        if (usable) {
            _translations.emplace(entry.Key(), entry.translations);
        } else if (!entry.fuzzy && !std::all_of(entry.translations.begin(), entry.translations.end(),
                                                [](const std::string& t) { return t.empty(); })) {
            // Fuzzy and untranslated messages are English on purpose; anything else was meant.
            ++_leftOut;
        }
    }
}

Catalogue Catalogue::FromText(std::string_view text, const std::string& name) {
    std::string error;
    const auto file = PoFile::Parse(text, error);
    if (!file) {
        Log::Error("The catalogue " + name + " is damaged (" + error +
                   "); its messages are shown in English.");
        return {};
    }
    const auto header = file->HeaderField("Plural-Forms");
    if (header && !PluralRule::Parse(*header)) {
        Log::Error("The catalogue " + name + " has a plural rule that cannot be read (" + *header +
                   "); its messages are shown in English.");
        return {};
    }
    Catalogue catalogue(*file);
    if (catalogue._leftOut > 0) {
        Log::Error("The catalogue " + name + " has " + std::to_string(catalogue._leftOut) +
                   " translations whose placeholders or plural forms do not match the English; those are "
                   "shown in English.");
    }
    return catalogue;
}

Catalogue Catalogue::Load(const std::string& path) {
    std::string error;
    const auto text = ReadAtMost(path, MAX_FILE_SIZE, error);
    if (!text) {
        Log::Error("The catalogue " + path + " cannot be used (" + error +
                   "); its messages are shown in English.");
        return {};
    }
    return FromText(*text, path);
}

std::string Catalogue::Get(std::string_view id, std::string_view context) const {
    const auto it = _translations.find(PoFile::KeyOf(context, id));
    return it == _translations.end() ? std::string(id) : it->second.front();
}

std::string Catalogue::GetPlural(std::string_view id, std::string_view idPlural, uint64_t n,
                                 std::string_view context) const {
    const auto it = _translations.find(PoFile::KeyOf(context, id));
    const auto form = static_cast<size_t>(_plural.FormFor(n));
    // A message the catalogue holds without plural forms has none to choose from.
    if (it == _translations.end() || form >= it->second.size()) return std::string(n == 1 ? id : idPlural);
    return it->second[form];
}

std::string Catalogue::Format(std::string_view text, Values values) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = PlaceholderAt(text, i);
        if (length == 0) {
            out += text[i++];
            continue;
        }
        const std::string_view name = text.substr(i + 1, length - 2);
        const auto value =
            std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
        if (value != values.end()) {
            out += value->second;
        } else if (Reported().insert(std::string(text)).second) {
            // Once per text: labels are formatted again every time they change.
            Log::Error("No value for the placeholder {" + std::string(name) + "} of \"" + std::string(text) +
                       "\".");
        }
        i += length;
    }
    return out;
}

std::vector<std::string> Catalogue::Placeholders(std::string_view text) {
    std::vector<std::string> names;
    for (size_t i = 0; i < text.size(); ++i) {
        if (const size_t length = PlaceholderAt(text, i)) {
            names.emplace_back(text.substr(i + 1, length - 2));
            i += length - 1;
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool Catalogue::Fits(std::string_view translation, std::string_view id, std::string_view idPlural,
                     bool oneCount) {
    const auto names = Placeholders(translation);
    if (idPlural.empty()) return names == Placeholders(id);
    const auto plural = Placeholders(idPlural);
    if (names == plural) return true;
    if (!oneCount) return false;
    auto english = Placeholders(id);
    english.insert(english.end(), plural.begin(), plural.end());
    std::sort(english.begin(), english.end());
    return std::includes(english.begin(), english.end(), names.begin(), names.end());
}

}  // namespace engine
