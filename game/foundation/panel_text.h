#pragma once

#include <string>
#include <string_view>

namespace game {

// Texts every screen writes the same way: a colour tag for the rich-text renderer, and an
// enumeration's name as words. PanelManager offers them as its own.
struct PanelText {
    // The text in the renderer's colour tag; `color` is a colour name or #RRGGBB.
    static std::string ColorText(std::string_view text, std::string_view color);
    // A space before every capital letter inside a word: PowerUp becomes "Power Up".
    static std::string CamelCaseToNormalText(std::string_view text);
};

}  // namespace game
