#include "game/foundation/panel_text.h"

namespace game {

std::string PanelText::ColorText(std::string_view text, std::string_view color) {
    std::string result;
    result.reserve(text.size() + color.size() + 16);
    result.append("<color=").append(color).append(">").append(text).append("</color>");
    return result;
}

std::string PanelText::CamelCaseToNormalText(std::string_view text) {
    // The same as replacing (\B[A-Z]) by " $1": a capital gets a space when a word character
    // stands before it.
    const auto isWordCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    std::string result;
    result.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && text[i] >= 'A' && text[i] <= 'Z' && isWordCharacter(text[i - 1])) result.push_back(' ');
        result.push_back(text[i]);
    }
    return result;
}

}  // namespace game
