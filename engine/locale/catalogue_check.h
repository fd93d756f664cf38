#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What keeps a translated catalogue from matching its template (.pot): a message missing,
// untranslated or fuzzy, one the template no longer has, plural forms that differ from the
// language's count, a placeholder lost, added or misspelt. One text per fault, with the line.
class CatalogueCheck {
public:
    static std::vector<std::string> Compare(std::string_view templateText, std::string_view catalogueText);
};

}  // namespace engine
