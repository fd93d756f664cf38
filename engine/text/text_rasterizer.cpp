#include "engine/text/text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/font_cache.h"
#include "engine/text/text_layout.h"

namespace engine {

namespace {

// The alpha is fixed at 255, so c.a has no effect on the rendered text.
SDL_Color ToSdl(Color c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), 255};
}

// Straight-alpha "over": SDL's own blending would darken the soft edges of glyphs that land on
// the transparent background.
void CompositeOver(SDL_Surface* target, SDL_Surface* glyphs, int left, int top) {
    // The blending below reads alpha from the top byte, so other pixel formats are converted
    // first. Only that converted copy is freed here; the glyph surface stays with the caller.
    SDL_Surface* source = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? glyphs
                              : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!source) return;
    SDL_LockSurface(source);
    for (int y = 0; y < source->h; ++y) {
        const int ty = top + y;
        // Rows and columns beyond the target are skipped, since writing them would run outside its
        // pixel memory.
        if (ty < 0 || ty >= target->h) continue;
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) + y * source->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + ty * target->pitch);
        for (int x = 0; x < source->w; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= target->w) continue;
            const Uint32 s = from[x], sa = s >> 24;
            if (sa == 0) continue;
            const Uint32 d = to[tx], da = d >> 24;
            // An opaque source, or an empty target pixel, takes the source as it is. What remains
            // has sa above 0, so outA below cannot be 0 as a divisor.
            if (sa == 255 || da == 0) {
                to[tx] = s;
                continue;
            }
            // White at alpha 128 over opaque black gives outA = 128 + 255 * 127 / 255 = 255, and
            // each channel becomes 255 * 128 / 255 = 128.
            const Uint32 outA = sa + da * (255 - sa) / 255;
            auto mix = [&](int shift) {
                const Uint32 sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                return ((sc * sa + dc * da * (255 - sa) / 255) / outA) << shift;
            };
            to[tx] = outA << 24 | mix(16) | mix(8) | mix(0);
        }
    }
    SDL_UnlockSurface(source);
    if (source != glyphs) SDL_FreeSurface(source);
}

void Draw(SDL_Surface* target, TTF_Font* font, const std::string& text, Color color, int left, int top) {
    if (!font || text.empty()) return;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), ToSdl(color));
    // A piece that fails to render is logged and left out; the remaining pieces are still drawn.
    if (!glyphs) {
        Log::Error(std::string("Could not render text: ") + TTF_GetError());
        return;
    }
    CompositeOver(target, glyphs, left, top);
    SDL_FreeSurface(glyphs);
}

}  // namespace

SDL_Surface* TextRasterizer::Render(const TextLayout& layout, Color color, int outline, Color outlineColor) {
    const int w = static_cast<int>(std::ceil(layout.width)) + 2 * outline;
    const int h = static_cast<int>(std::ceil(layout.height)) + 2 * outline;
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    SDL_FillRect(target, nullptr, 0);
    SDL_LockSurface(target);
    // A font with an outline of n draws each glyph grown by n on every side, so it is drawn n up
    // and to the left of where the glyph goes. Bold pieces are struck again at each pixel of
    // their stroke, outline and glyphs alike.
    auto strikes = [](const TextLayout::Piece& piece) {
        return 1 + (piece.bold ? TextLayout::BoldStroke(piece.pixelSize) : 0);
    };
    auto glyphX = [&](const TextLayout::Piece& piece) {
        return static_cast<int>(std::lround(piece.x)) + outline;
    };
    auto glyphY = [&](const TextLayout::Piece& piece) {
        return static_cast<int>(std::lround(piece.y)) + outline;
    };
    if (outline > 0) {
        for (const auto& piece : layout.pieces) {
            for (int strike = 0; strike < strikes(piece); ++strike) {
                Draw(target, FontCache::Get(piece.font, piece.pixelSize, outline, piece.italic), piece.text,
                     outlineColor, glyphX(piece) + strike - outline, glyphY(piece) - outline);
            }
        }
    }
    for (const auto& piece : layout.pieces) {
        for (int strike = 0; strike < strikes(piece); ++strike) {
            Draw(target, FontCache::Get(piece.font, piece.pixelSize, 0, piece.italic), piece.text,
                 piece.color.value_or(color), glyphX(piece) + strike, glyphY(piece));
        }
    }
    SDL_UnlockSurface(target);
    return target;
}

}  // namespace engine
