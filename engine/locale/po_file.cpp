#include "engine/locale/po_file.h"

#include <cctype>
#include <set>

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool IsUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80           ? 0
                          : (c >> 5) == 0x6  ? 1
                          : (c >> 4) == 0xE  ? 2
                          : (c >> 3) == 0x1E ? 3
                                             : -1;
        if (extra < 0 || i + extra >= s.size()) return false;
        uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode's end are not UTF-8.
        static constexpr uint32_t LEAST[] = {0, 0x80, 0x800, 0x10000};
        if (code < LEAST[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += 1 + extra;
    }
    return true;
}

// A quoted string of C's escapes into `out`; false when it is not one.
bool Unquote(std::string_view s, std::string& out) {
    s = Trim(s);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    s = s.substr(1, s.size() - 2);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') return false;
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return false;
        const char e = s[i];
        static constexpr std::string_view SIMPLE = "ntr\"\\abfv";
        static constexpr std::string_view MEANING = "\n\t\r\"\\\a\b\f\v";
        if (const size_t k = SIMPLE.find(e); k != std::string_view::npos) {
            out += MEANING[k];
        } else if (e >= '0' && e <= '7') {
            int value = e - '0';
            for (int digits = 1; digits < 3 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7';
                 ++digits) {
                value = value * 8 + (s[++i] - '0');
            }
            if (value > 0xFF) return false;
            out += static_cast<char>(value);
        } else if (e == 'x') {
            int value = 0, digits = 0;
            while (digits < 2 && i + 1 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1]))) {
                const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(s[++i])));
                value = value * 16 + (h <= '9' ? h - '0' : h - 'a' + 10);
                ++digits;
            }
            if (digits == 0) return false;
            out += static_cast<char>(value);
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string PoFile::KeyOf(std::string_view context, std::string_view id) {
    return context.empty() ? std::string(id) : std::string(context) + '\x04' + std::string(id);
}

std::optional<PoFile> PoFile::Parse(std::string_view text, std::string& error) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (!IsUtf8(text)) {
        error = "the text is not UTF-8";
        return std::nullopt;
    }
    PoFile file;
    Entry entry;
    // Which part of the entry the last keyword opened, so continuation lines know where to go.
    enum Part { None, Context, Id, IdPlural, Translation } part = None;
    bool pendingFuzzy = false, started = false;
    std::set<std::string> keys;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    // Closes the entry being read; false when it is incomplete or filed before.
    auto finish = [&]() {
        if (!started) return true;
        if (entry.translations.empty()) return false;
        if (!keys.insert(entry.Key()).second) return false;
        file.entries.push_back(std::move(entry));
        entry = Entry{};
        started = false;
        part = None;
        return true;
    };
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        if (line.empty()) continue;
        if (line[0] == '#') {
            if (line.substr(0, 2) == "#," && line.find("fuzzy") != std::string_view::npos)
                pendingFuzzy = true;
            continue;
        }
        if (line[0] == '"') {
            std::string* target = part == Context       ? &entry.context
                                  : part == Id          ? &entry.id
                                  : part == IdPlural    ? &entry.idPlural
                                  : part == Translation ? &entry.translations.back()
                                                        : nullptr;
            if (!target || !Unquote(line, *target)) return fail("a string outside an entry or badly quoted");
            continue;
        }
        const size_t space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view() : line.substr(space);
        std::string value;
        if (!Unquote(rest, value)) return fail("a badly quoted string after '" + std::string(keyword) + "'");
        if (keyword == "msgctxt" || (keyword == "msgid" && part != Context)) {
            if (!finish()) return fail("an entry without a translation, or one filed twice");
            started = true;
            entry.fuzzy = pendingFuzzy;
            pendingFuzzy = false;
        }
        if (keyword == "msgctxt") {
            entry.context = std::move(value);
            part = Context;
        } else if (keyword == "msgid") {
            entry.id = std::move(value);
            entry.line = lineNumber;
            part = Id;
        } else if (keyword == "msgid_plural" && part == Id) {
            entry.idPlural = std::move(value);
            part = IdPlural;
        } else if (keyword == "msgstr" && part == Id) {
            entry.translations.push_back(std::move(value));
            part = Translation;
        } else if (keyword.substr(0, 7) == "msgstr[" &&
                   (part == IdPlural || (part == Translation && entry.plural()))) {
            if (keyword != "msgstr[" + std::to_string(entry.translations.size()) + "]") {
                return fail("plural forms out of order");
            }
            entry.translations.push_back(std::move(value));
            part = Translation;
        } else {
            return fail("'" + std::string(keyword) + "' out of place");
        }
    }
    if (!finish()) return fail("an entry without a translation, or one filed twice");
    if (auto charset = file.HeaderField("Content-Type")) {
        const size_t at = charset->find("charset=");
        if (at != std::string::npos) {
            std::string name(Trim(std::string_view(*charset).substr(at + 8)));
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // A template straight from xgettext says "charset=CHARSET" until a translator fills it in.
            if (name != "utf-8" && name != "charset") {
                error = "charset " + name + " (only UTF-8 is read)";
                return std::nullopt;
            }
        }
    }
    return file;
}

std::optional<std::string> PoFile::HeaderField(std::string_view name) const {
    for (const Entry& e : entries) {
        if (!e.id.empty() || !e.context.empty() || e.plural()) continue;
        std::string_view header = e.translations.front();
        while (!header.empty()) {
            const size_t end = header.find('\n');
            const std::string_view line = header.substr(0, end);
            header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
            const size_t colon = line.find(':');
            if (colon != std::string_view::npos && Trim(line.substr(0, colon)) == name) {
                return std::string(Trim(line.substr(colon + 1)));
            }
        }
    }
    return std::nullopt;
}

}  // namespace engine
