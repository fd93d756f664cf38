/*
 * Opens fonts through SDL_ttf at the first request and returns the same pointer for the same file,
 * size, outline and slant until Clear. The library is started by the first request that finds it
 * stopped.
 */
#include "engine/render/font_cache.h"

#include <SDL_ttf.h>

#include <map>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {

namespace {
using Key = std::tuple<std::string, int, int, bool>;

std::map<Key, TTF_Font*>& Fonts() {
    static std::map<Key, TTF_Font*> fonts;
    return fonts;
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
