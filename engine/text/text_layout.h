#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/rich_text.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };

struct TextStyle {
    std::string font;
    int pixelSize = 32;
    // Lines break between words, and between the characters of Chinese and Japanese, to fit this
    // width in pixels; 0 keeps each line whole.
    float wrapWidth = 0;
    HorizontalAlignment alignment = HorizontalAlignment::Center;
    float lineSpacing = 1;
    bool operator==(const TextStyle&) const = default;
};

// Text placed in pixels: pieces of one style on a line, and inline pictures, inside a block
// whose top left is (0, 0).
struct TextLayout {
    struct Piece {
        std::string text;
        std::string font;  // the style's font, or the fallback that has the piece's glyphs
        int pixelSize;
        std::optional<Color> color;
        float x, y;  // top left of the piece's line box
        bool bold = false;
        bool italic = false;
    };
    struct Icon {
        std::string sprite;  // atlas name
        Rect rect;
    };
    std::vector<Piece> pieces;
    std::vector<Icon> icons;
    float width = 0;
    float height = 0;
    bool hasColors = false;

    // Measures with the style's font (FontCache); an unknown font gives an empty layout.
    static TextLayout Build(const std::vector<TextSpan>& spans, const TextStyle& style);
    // Bold text is its glyphs struck again this many pixels to the right, one pixel at a time,
    // which thickens the stems without filling the letters' holes and works on faces that are
    // bold already (the game's fonts are); bold pieces are that much wider.
    static int BoldStroke(int pixelSize);
};

}  // namespace engine
