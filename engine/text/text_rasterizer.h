#pragma once

#include <string>

#include "engine/core/math.h"

struct SDL_Surface;

namespace engine {

struct TextLayout;

// Draws a laid-out text into a new ARGB surface (the caller frees it), each piece in its own font. Pieces
// without a colour of their own take `color`; an outline of `outline` pixels, drawn under the glyphs, widens
// the surface by that much on every side. The inline pictures are not drawn: they are drawn as sprites over
// the text.
class TextRasterizer {
public:
    static SDL_Surface* Render(const TextLayout& layout, Color color, int outline, Color outlineColor);
};

}  // namespace engine
