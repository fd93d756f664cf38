#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Fonts of the data folder by file name and pixel size, opened once and kept.
class FontCache {
public:
    static constexpr const char* UI_FONT = "Comfortaa-Bold.ttf";
    static constexpr const char* NUMBERS_FONT = "LeagueSpartan-Bold.otf";
    // Null (with one log line) when the font cannot be opened. With an outline, the font draws
    // the glyphs' outline of that many pixels instead of the glyphs; italic slants them.
    static TTF_Font* Get(const std::string& file, int pixelSize, int outline = 0, bool italic = false);
    static void Clear();
};

}  // namespace engine
