#include "engine/ui/text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/locale/language.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"

namespace engine {

namespace {

HorizontalAlignment Horizontal(Alignment alignment) {
    const float share = AlignmentShare(alignment).x;
    return share == 0   ? HorizontalAlignment::Left
           : share == 1 ? HorizontalAlignment::Right
                        : HorizontalAlignment::Center;
}

std::vector<TextSpan> Spans(const std::string& text, bool rich) {
    if (rich) return RichText::Parse(text);
    return {TextSpan{text, std::nullopt, 1, {}}};
}

float currentTextScale = 1;

}  // namespace

void Text::SetTextScale(float scale) {
    currentTextScale = scale;
}

float Text::textScale() {
    return currentTextScale;
}

const std::string& Text::shownText() const {
    const uint64_t generation = Language::generation();
    if (_shown.text != text || _shown.generation != generation)
        _shown = Shown{text, generation, Language::catalogue().Get(text)};
    return _shown.translation;
}

Vector2 Text::SizeAt(float size, float wrapWidth) const {
    TextStyle style{font, std::max(1, static_cast<int>(std::lround(size))), wrapWidth, Horizontal(alignment),
                    lineSpacing};
    const TextLayout layout = TextLayout::Build(Spans(shownText(), richText), style);
    return {layout.width + 2 * outlineWidth, layout.height + 2 * outlineWidth};
}

Vector2 Text::PreferredSize() const {
    return SizeAt(fontSize);
}

float Text::FittedFontSize() const {
    const float scale = currentTextScale;
    const bool english = Language::code() == Language::ENGLISH;
    if (text.empty() || (scale == 1 && (!shrinkToFit || wrap) && english)) return fontSize;
    const Rect r = RectOf(object()).rect();
    Fit key{shownText(), font,  fontSize, {r.width, r.height}, outlineWidth, richText, wrap, shrinkToFit,
            english,     scale, 0};
    key.size = _fit.size;
    if (key == _fit) return _fit.size;
    // The English was laid out by hand; another language that runs longer gives up some size.
    const float floor = english ? fontSize : std::round(fontSize * SMALLEST_TRANSLATION);
    if (shrinkToFit && !wrap) {
        // Grown as far as the rectangle lets it, then as small as its width asks.
        key.size = SizeWithin(key.room, floor, english);
        if (SizeAt(key.size).x > key.room.x) key.size = ShrunkToWidth(key.size);
    } else {
        key.size = SizeWithin(key.room, floor, english);
    }
    _fit = std::move(key);
    return _fit.size;
}

float Text::ShrunkToWidth(float from) const {
    float size = from;
    // Glyphs do not scale exactly with the size, so a size or two more may have to go.
    const float room = RectOf(object()).rect().width - 2 * outlineWidth;
    for (float taken = SizeAt(size).x - 2 * outlineWidth; taken > room && size > 1;
         taken = SizeAt(size).x - 2 * outlineWidth) {
        size = std::max(1.0f, std::min(size - 1, std::floor(size * std::max(room, 0.0f) / taken)));
    }
    return size;
}

// The largest size from `floor` to the grown size whose text stays inside `room` (found by
// halving, as the taken size grows with the font size), and `floor` when even that does not fit.
// In English, a label taller at its font size than its rectangle (laid out by hand so) is never
// drawn taller than that; in other languages the rectangle's height holds, as a fallback font's
// taller lines would otherwise reach past it.
float Text::SizeWithin(Vector2 room, float floor, bool english) const {
    const float wrapWidth = wrap ? room.x : 0;
    const float height = english ? std::max(room.y, SizeAt(fontSize, wrapWidth).y) : room.y;
    const auto fits = [&](float size) {
        const Vector2 taken = SizeAt(size, wrapWidth);
        return taken.x <= room.x && taken.y <= height;
    };
    const float grown = std::round(fontSize * currentTextScale);
    if (fits(grown)) return grown;
    float low = floor, high = grown;
    if (!fits(low)) return floor;
    while (high - low > 1) {
        const float middle = std::floor((low + high) / 2);
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

Vector2 Text::FittedSize() const {
    return SizeAt(FittedFontSize(), wrap ? RectOf(object()).rect().width : 0);
}

Rect Text::Placed(const Rect& r, float w, float h) const {
    const Vector2 share = AlignmentShare(alignment);
    const float top = r.y + r.height - (r.height - h) * share.y;
    return {r.x + (r.width - w) * share.x, top - h, w, h};
}

Rect Text::DrawnRect() const {
    const Vector2 size = FittedSize();
    return Placed(RectOf(object()).rect(), size.x, size.y);
}

bool Text::CacheFits(const Renderer& renderer, const TextStyle& style, int outline) const {
    const Cache& c = _cache;
    if (c.renderer != &renderer || c.text != shownText() || !(c.style == style) || c.outline != outline ||
        c.richText != richText || (outline > 0 && !(c.outlineColor == outlineColor)))
        return false;
    return !c.bakedColor || (c.color.r == color.r && c.color.g == color.g && c.color.b == color.b);
}

void Text::Rebuild(Renderer& renderer, const TextStyle& style, int outline) const {
    ++_rebuilds;
    Cache& c = _cache;
    c.renderer = &renderer;
    c.text = shownText();
    c.style = style;
    c.outline = outline;
    c.outlineColor = outlineColor;
    c.richText = richText;
    c.layout = TextLayout::Build(Spans(c.text, richText), style);
    c.bakedColor = c.layout.hasColors || outline > 0;
    c.color = color;
    const Color fill = c.bakedColor ? color.WithAlpha(1) : Color{};
    SDL_Surface* surface = TextRasterizer::Render(c.layout, fill, outline, outlineColor);
    c.texture = surface ? renderer.CreateTexture(surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
}

void Text::Draw(Renderer& renderer, const UiNode& node) const {
    const Color drawn = DrawColor(node);
    if (drawn.a <= 0 || text.empty()) return;
    const Rect r = node.rect->rect();
    const float scale = node.pixelScale;
    if (scale <= 0) return;
    const TextStyle style{font, std::max(1, static_cast<int>(std::lround(FittedFontSize() * scale))),
                          wrap ? r.width * scale : 0, Horizontal(alignment), lineSpacing};
    const int outline =
        outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
    if (!CacheFits(renderer, style, outline)) Rebuild(renderer, style, outline);
    if (!_cache.texture) return;

    const float w = static_cast<float>(_cache.texture->width()) / scale;
    const float h = static_cast<float>(_cache.texture->height()) / scale;
    const Rect block = Placed(r, w, h);
    const float left = block.x, top = block.y + h;
    const Color tint = _cache.bakedColor ? stateTint().WithAlpha(drawn.a) : drawn;
    auto draw = [&](const Texture& texture, const Rect& local, Color c) {
        const ScreenQuad quad = MapToScreen(node.toScreen, local);
        renderer.DrawTexture(texture, nullptr, quad.destination, c, quad.angle,
                             {quad.destination.width / 2, quad.destination.height / 2}, quad.flipX,
                             quad.flipY);
    };
    if (shadowColor.a > 0) {
        const Rect shadow{block.x + shadowOffset.x, block.y + shadowOffset.y, w, h};
        draw(*_cache.texture, shadow, shadowColor.WithAlpha(shadowColor.a * drawn.a));
    }
    draw(*_cache.texture, block, tint);
    const float o = static_cast<float>(_cache.outline);
    for (const auto& icon : _cache.layout.icons) {
        auto sprite = SpriteAtlas::Get(icon.sprite);
        auto texture = sprite ? renderer.CachedTexture(sprite->path) : nullptr;
        if (!texture) continue;
        const Rect local{left + (icon.rect.x + o) / scale, top - (icon.rect.y + o + icon.rect.height) / scale,
                         icon.rect.width / scale, icon.rect.height / scale};
        draw(*texture, local, Color{}.WithAlpha(drawn.a));
    }
}

}  // namespace engine
