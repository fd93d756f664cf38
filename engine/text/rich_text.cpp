#include "engine/text/rich_text.h"

#include <charconv>
#include <map>

#include "engine/util/number_text.h"

namespace engine {

namespace {

// The last entry of each list is in force, so closing a tag brings back the enclosing value; an
// empty list means the default.
struct State {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;  // how many <b> are open
    int italic = 0;
};

// Changes ASCII letters only, so the bytes of UTF-8 text pass through whole.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> ParsePercent(std::string_view v) {
    v = Unquote(v);
    if (v.size() < 2 || v.back() != '%') return std::nullopt;
    const std::optional<float> value = NumberText::ParseFloat(v.substr(0, v.size() - 1));
    if (!value || !(*value >= 0)) return std::nullopt;
    return *value / 100.0f;
}

std::map<std::string, std::string>& InlineSprites() {
    static std::map<std::string, std::string> sprites;
    return sprites;
}

// Applies one tag to the state or the output; false when it is not a tag of ours.
bool ApplyTag(std::string_view tag, State& state, std::vector<TextSpan>& out) {
    // Tags are matched in lower case, but values are cut from the original, so sprite names keep
    // their case.
    const std::string lower = Lower(tag);
    if (lower == "/color") {
        // A closing tag with nothing open is refused and so shows as text.
        if (state.colors.empty()) return false;
        state.colors.pop_back();
        return true;
    }
    if (lower == "/size") {
        if (state.sizes.empty()) return false;
        state.sizes.pop_back();
        return true;
    }
    if (lower == "b" || lower == "i") {
        ++(lower == "b" ? state.bold : state.italic);
        return true;
    }
    if (lower == "/b" || lower == "/i") {
        int& open = lower == "/b" ? state.bold : state.italic;
        if (open == 0) return false;
        --open;
        return true;
    }
    if (lower.starts_with("color=")) {
        auto color = RichText::ParseColor(Unquote(tag.substr(6)));
        if (!color) return false;
        state.colors.push_back(*color);
        return true;
    }
    if (lower.starts_with("size=")) {
        auto size = ParsePercent(tag.substr(5));
        if (!size) return false;
        state.sizes.push_back(*size);
        return true;
    }
    if (lower.starts_with("sprite name=")) {
        const std::string_view name = Unquote(tag.substr(12));
        if (name.empty()) return false;
        TextSpan span;
        span.sprite = std::string(name);
        // A sprite follows the open size tag but takes no colour, bold or italic from the state.
        span.size = state.sizes.empty() ? 1 : state.sizes.back();
        out.push_back(std::move(span));
        return true;
    }
    return false;
}

void AppendText(std::string_view text, const State& state, std::vector<TextSpan>& out) {
    if (text.empty()) return;
    const std::optional<Color> color =
        state.colors.empty() ? std::nullopt : std::optional<Color>(state.colors.back());
    const float size = state.sizes.empty() ? 1 : state.sizes.back();
    const bool bold = state.bold > 0, italic = state.italic > 0;
    // Sprite spans are never extended: text after one starts a new span.
    if (!out.empty() && out.back().sprite.empty() && out.back().color == color && out.back().size == size &&
        out.back().bold == bold && out.back().italic == italic) {
        out.back().text += text;
        return;
    }
    out.push_back({std::string(text), color, size, {}, bold, italic});
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    static const std::map<std::string, uint32_t> NAMES{
        {"black", 0x000000}, {"blue", 0x0000FF},   {"green", 0x00FF00},  {"grey", 0x808080},
        {"gray", 0x808080},  {"orange", 0xFF8000}, {"purple", 0xA020F0}, {"red", 0xFF0000},
        {"white", 0xFFFFFF}, {"yellow", 0xFFFF00}};
    if (value.empty()) return std::nullopt;
    if (value.front() != '#') {
        auto it = NAMES.find(Lower(value));
        if (it == NAMES.end()) return std::nullopt;
        return Color::FromRgb(it->second);
    }
    std::string hex(value.substr(1));
    // The short form doubles each digit: "#f80" becomes ff8800.
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    uint32_t bits = 0;
    auto [ptr, error] = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
    if (error != std::errc() || ptr != hex.data() + hex.size()) return std::nullopt;
    if (hex.size() == 6) return Color::FromRgb(bits);
    // With eight digits the last two are alpha: "#FF000080" is red at 128 / 255, about half.
    return Color::FromRgb(bits >> 8, static_cast<float>(bits & 0xFF) / 255.0f);
}

std::vector<TextSpan> RichText::Parse(std::string_view markup) {
    std::vector<TextSpan> out;
    State state;
    // Start of the text not yet written out; it moves only when a tag is accepted.
    size_t plainFrom = 0;
    size_t at = 0;
    while ((at = markup.find('<', at)) != std::string_view::npos) {
        const size_t close = markup.find('>', at + 1);
        if (close == std::string_view::npos) break;
        // A '<' inside the tag means the first one was text: "a < b <color=red>".
        const size_t inner = markup.find('<', at + 1);
        // Also right when there is no further '<': npos is larger than any position of close.
        if (inner < close) {
            at = inner;
            continue;
        }
        // The text before a tag belongs to the style before it, and whether the tag counts is
        // known only after trying it. So both go to pending first, and a refused tag leaves out
        // untouched. In "a<b>c", "a" is written plain and "c" bold.
        State before = state;
        std::vector<TextSpan> pending;
        AppendText(markup.substr(plainFrom, at - plainFrom), state, pending);
        if (ApplyTag(markup.substr(at + 1, close - at - 1), state, pending)) {
            for (auto& span : pending) {
                if (span.sprite.empty())
                    AppendText(span.text, before, out);
                else
                    out.push_back(std::move(span));
            }
            plainFrom = close + 1;
        }
        // After a refused tag plainFrom stays behind, so the tag goes out with the text around it.
        at = close + 1;
    }
    AppendText(markup.substr(plainFrom), state, out);
    return out;
}

void RichText::SetInlineSprite(const std::string& inlineName, const std::string& atlasName) {
    InlineSprites()[inlineName] = atlasName;
}

// An unknown name gives an empty string.
std::string RichText::InlineSprite(const std::string& inlineName) {
    auto it = InlineSprites().find(inlineName);
    return it == InlineSprites().end() ? std::string() : it->second;
}

}  // namespace engine
