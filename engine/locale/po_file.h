#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The entries of a translators' catalogue in the gettext text form (.po, or its template .pot),
// read as the file stands: comments dropped, fuzzy entries flagged, obsolete ones (#~) left out.
struct PoFile {
    struct Entry {
        std::string context;   // msgctxt; empty when none
        std::string id;        // msgid, the English text
        std::string idPlural;  // msgid_plural; empty for a message without plural forms
        // msgstr, or msgstr[0], msgstr[1], … of a plural message; empty texts are untranslated.
        std::vector<std::string> translations;
        bool fuzzy = false;
        int line = 0;  // of the entry's msgid, for messages

        bool plural() const { return !idPlural.empty(); }
        // Where the entry is filed: its context and id, as gettext joins them.
        std::string Key() const { return KeyOf(context, id); }
    };

    std::vector<Entry> entries;  // in the file's order, the header (msgid "") included

    static std::string KeyOf(std::string_view context, std::string_view id);

    // The entries of a .po text; none when it is damaged, with `error` telling where and why.
    // Damaged: bad syntax or escapes, text that is not UTF-8, a charset other than UTF-8, plural
    // forms out of order, or one message filed twice.
    static std::optional<PoFile> Parse(std::string_view text, std::string& error);

    // The header's field of that name ("Plural-Forms"), trimmed; none when absent.
    std::optional<std::string> HeaderField(std::string_view name) const;
};

}  // namespace engine
