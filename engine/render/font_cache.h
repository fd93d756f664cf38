#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Fonts of the data folder by file name and pixel size, opened once and kept.
class FontCache {
public:
    static constexpr const char* kUiFont = "Comfortaa-Bold.ttf";
    static constexpr const char* kNumbersFont = "LeagueSpartan-Bold.otf";

    // Null (with one log line) when the font cannot be opened.
    static TTF_Font* Get(const std::string& file, int pixelSize);
    static void Clear();
};

}  // namespace engine
