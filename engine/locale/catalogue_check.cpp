#include "engine/locale/catalogue_check.h"

#include <map>
#include <set>

#include "engine/locale/catalogue.h"
#include "engine/locale/plural_rule.h"
#include "engine/locale/po_file.h"

namespace engine {

namespace {

std::string Quoted(const PoFile::Entry& entry) {
    return "\"" + entry.id + "\"" + (entry.context.empty() ? "" : " (" + entry.context + ")");
}

}  // namespace

std::vector<std::string> CatalogueCheck::Compare(std::string_view templateText,
                                                 std::string_view catalogueText) {
    std::vector<std::string> faults;
    std::string error;
    const auto pot = PoFile::Parse(templateText, error);
    if (!pot) return {"the template is damaged: " + error};
    const auto po = PoFile::Parse(catalogueText, error);
    if (!po) return {"the catalogue is damaged: " + error};

    const auto header = po->HeaderField("Plural-Forms");
    const auto rule = header ? PluralRule::Parse(*header) : std::nullopt;
    if (!rule)
        faults.push_back(header ? "the plural rule cannot be read: " + *header : "no Plural-Forms header");
    const size_t forms = rule ? static_cast<size_t>(rule->forms()) : 0;

    std::map<std::string, const PoFile::Entry*> translated;
    for (const PoFile::Entry& entry : po->entries) translated.emplace(entry.Key(), &entry);
    std::set<std::string> matched;
    for (const PoFile::Entry& wanted : pot->entries) {
        if (wanted.id.empty()) continue;
        const auto found = translated.find(wanted.Key());
        if (found == translated.end()) {
            faults.push_back("missing " + Quoted(wanted));
            continue;
        }
        const PoFile::Entry& entry = *found->second;
        matched.insert(found->first);
        const std::string where = "line " + std::to_string(entry.line) + ", " + Quoted(entry) + ": ";
        if (entry.fuzzy) faults.push_back(where + "fuzzy");
        if (entry.idPlural != wanted.idPlural) {
            faults.push_back(where + (wanted.plural()
                                          ? "the template has the plural \"" + wanted.idPlural + "\""
                                          : "the template has no plural"));
            continue;
        }
        if (entry.plural() && rule && entry.translations.size() != forms) {
            faults.push_back(where + std::to_string(entry.translations.size()) +
                             " plural forms, the language has " + std::to_string(forms));
        }
        for (size_t form = 0; form < entry.translations.size(); ++form) {
            const std::string& text = entry.translations[form];
            const std::string which = entry.plural() ? "form " + std::to_string(form) + " " : "";
            if (text.empty()) {
                faults.push_back(where + which + "untranslated");
            } else if (!Catalogue::Fits(text, entry.id, entry.idPlural,
                                        rule && rule->ServesOneCount(static_cast<int>(form)))) {
                faults.push_back(where + which + "placeholders differ from the English: \"" + text + "\"");
            }
        }
    }
    for (const PoFile::Entry& entry : po->entries) {
        if (!entry.id.empty() && !matched.count(entry.Key())) {
            faults.push_back("line " + std::to_string(entry.line) + ", " + Quoted(entry) +
                             ": not in the template");
        }
    }
    return faults;
}

}  // namespace engine
