#include "engine/render/font_cache.h"

#include <SDL_ttf.h>

#include <map>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/text/line_breaks.h"

namespace engine {

namespace {
using Key = std::tuple<std::string, int, int, bool>;

std::map<Key, TTF_Font*>& Fonts() {
    static std::map<Key, TTF_Font*> fonts;
    return fonts;
}

std::vector<std::string>& Fallbacks() {
    static std::vector<std::string> files = FontCache::DefaultFallbacks();
    return files;
}

// Which glyphs a font has does not depend on its size: one size answers for all.
constexpr int COVERAGE_SIZE = 32;

bool Provides(const std::string& file, uint32_t codePoint) {
    TTF_Font* font = FontCache::Get(file, COVERAGE_SIZE);
    return font && TTF_GlyphIsProvided32(font, codePoint) != 0;
}
}  // namespace

TTF_Font* FontCache::Get(const std::string& file, int pixelSize, int outline, bool italic) {
    // Italic is a font of its own: restyling a shared one would slant every text that uses it.
    const Key key{file, pixelSize, outline, italic};
    auto it = Fonts().find(key);
    if (it != Fonts().end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Could not start the font renderer: ") + TTF_GetError());
        // The null is kept like a font, so the same request neither retries nor logs again before
        // Clear.
        return Fonts()[key] = nullptr;
    }
    TTF_Font* font = TTF_OpenFont(Paths::Data("fonts/" + file).c_str(), pixelSize);
    if (!font) Log::Error("Could not open the font '" + file + "': " + TTF_GetError());
    if (font && outline > 0) TTF_SetFontOutline(font, outline);
    if (font && italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    return Fonts()[key] = font;
}

// Pointers handed out by Get are invalid afterwards, and it must run before SDL_ttf is shut down.
void FontCache::Clear() {
    for (auto& [key, font] : Fonts()) {
        if (font) TTF_CloseFont(font);
    }
    Fonts().clear();
}

}  // namespace engine

namespace engine {

std::vector<std::string> FontCache::DefaultFallbacks() {
    return {UI_FONT, JAPANESE_FONT, CHINESE_FONT};
}

void FontCache::SetFallbacks(std::vector<std::string> files) {
    Fallbacks() = std::move(files);
}

const std::vector<std::string>& FontCache::fallbacks() {
    return Fallbacks();
}

std::vector<FontCache::Run> FontCache::Runs(const std::string& file, std::string_view text) {
    std::vector<Run> runs;
    for (size_t at = 0, length = 0; at < text.size(); at += length) {
        const uint32_t c = LineBreaks::Decode(text, at, length);
        const std::string* font = &file;
        // Controls and spaces are no glyphs to look for: they keep the font of what they follow.
        const bool plain = c < 0x21 || Provides(file, c);
        if (!plain) {
            for (const std::string& fallback : Fallbacks()) {
                if (fallback != file && Provides(fallback, c)) {
                    font = &fallback;
                    break;
                }
            }
            if (font == &file && !runs.empty()) font = &runs.back().font;
        } else if (c < 0x21 && !runs.empty()) {
            font = &runs.back().font;
        }
        if (runs.empty() || runs.back().font != *font) runs.push_back({*font, {}});
        runs.back().text.append(text.substr(at, length));
    }
    return runs;
}

}  // namespace engine
