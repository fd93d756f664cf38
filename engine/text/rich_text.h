#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A stretch of text in one style, or one inline picture.
struct TextSpan {
    std::string text;
    std::optional<Color> color;  // none: the widget's own colour
    float size = 1;              // relative to the widget's font size
    std::string sprite;          // an inline picture instead of text, by its inline name
    bool bold = false;
    bool italic = false;

    bool operator==(const TextSpan&) const = default;
};

// The rich-text markup of our labels:
//   <color=NAME>…</color>, <color=#RRGGBB>…</color> (also #RGB and #RRGGBBAA)
//   <size=N%>…</size>            N percent of the widget's font size
//   <sprite name="X">            an inline picture ("Money", "Crystals", "Advertisement")
//   <b>…</b>, <i>…</i>           bold and italic, drawn by emboldening and slanting the font
// Tags nest. Anything else between angle brackets, a closing tag with nothing open and a tag that
// never closes are shown as the text they are, so a broken label is visible, never fatal.
class RichText {
public:
    static std::vector<TextSpan> Parse(std::string_view markup);
    // A colour name of the markup (black, blue, green, grey, orange, purple, red, white, yellow)
    // or a code; none when it is neither.
    static std::optional<Color> ParseColor(std::string_view value);

    // Which atlas picture an inline name shows ("Money" → "icons/coin").
    static void SetInlineSprite(const std::string& inlineName, const std::string& atlasName);
    // The atlas name for an inline name; empty when none was set.
    static std::string InlineSprite(const std::string& inlineName);
};

}  // namespace engine
