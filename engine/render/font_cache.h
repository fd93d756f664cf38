#pragma once

#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Fonts of the data folder by file name and pixel size, opened once and kept.
class FontCache {
public:
    static constexpr const char* UI_FONT = "Comfortaa-Bold.ttf";
    static constexpr const char* NUMBERS_FONT = "LeagueSpartan-Bold.otf";
    // Cut at build time to the characters the catalogues use; Japanese and Chinese draw some of
    // the same characters differently, so each has its own.
    static constexpr const char* JAPANESE_FONT = "NotoSansCJKjp-Bold-subset.otf";
    static constexpr const char* CHINESE_FONT = "NotoSansCJKsc-Bold-subset.otf";
    // Null (with one log line) when the font cannot be opened. With an outline, the font draws
    // the glyphs' outline of that many pixels instead of the glyphs; italic slants them.
    static TTF_Font* Get(const std::string& file, int pixelSize, int outline = 0, bool italic = false);
    static void Clear();

    // The fonts that draw what a text's own font lacks, tried in order: the UI font (Cyrillic, which
    // the numbers font has none of), then the Japanese and the Chinese subsets. A language whose
    // characters two of them share puts its own first.
    static void SetFallbacks(std::vector<std::string> files);
    static std::vector<std::string> DefaultFallbacks();
    static const std::vector<std::string>& fallbacks();

    struct Run {
        std::string font;
        std::string text;
        bool operator==(const Run&) const = default;
    };
    // `text` cut where the font that draws it changes: each character goes to `file` when it has
    // the glyph, else to the first fallback that has it. A character none has stays in the run
    // before it (the font's box for a missing glyph).
    static std::vector<Run> Runs(const std::string& file, std::string_view text);
};

}  // namespace engine
