#include "engine/ui/text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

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

}  // namespace

Vector2 Text::SizeAt(float size) const {
    TextStyle style{font, std::max(1, static_cast<int>(std::lround(size))), 0, Horizontal(alignment),
                    lineSpacing};
    const TextLayout layout = TextLayout::Build(Spans(text, richText), style);
    return {layout.width + 2 * outlineWidth, layout.height + 2 * outlineWidth};
}

Vector2 Text::PreferredSize() const {
    return SizeAt(fontSize);
}

float Text::FittedFontSize() const {
    if (!shrinkToFit || wrap || text.empty()) return fontSize;
    const float width = RectOf(object()).rect().width;
    Fit& f = _fit;
    if (f.text == text && f.font == font && f.fontSize == fontSize && f.width == width &&
        f.outlineWidth == outlineWidth && f.richText == richText)
        return f.size;
    f = Fit{text, font, fontSize, width, outlineWidth, richText, fontSize};
    // Glyphs do not scale exactly with the size, so a size or two more may have to go.
    const float room = width - 2 * outlineWidth;
    for (float taken = SizeAt(f.size).x - 2 * outlineWidth; taken > room && f.size > 1;
         taken = SizeAt(f.size).x - 2 * outlineWidth) {
        f.size = std::max(1.0f, std::min(f.size - 1, std::floor(f.size * std::max(room, 0.0f) / taken)));
    }
    return f.size;
}

Vector2 Text::FittedSize() const {
    return SizeAt(FittedFontSize());
}

bool Text::CacheFits(const Renderer& renderer, const TextStyle& style, int outline) const {
    const Cache& c = _cache;
    if (c.renderer != &renderer || c.text != text || !(c.style == style) || c.outline != outline ||
        c.richText != richText || (outline > 0 && !(c.outlineColor == outlineColor)))
        return false;
    return !c.bakedColor || (c.color.r == color.r && c.color.g == color.g && c.color.b == color.b);
}

void Text::Rebuild(Renderer& renderer, const TextStyle& style, int outline) const {
    ++_rebuilds;
    Cache& c = _cache;
    c.renderer = &renderer;
    c.text = text;
    c.style = style;
    c.outline = outline;
    c.outlineColor = outlineColor;
    c.richText = richText;
    c.layout = TextLayout::Build(Spans(text, richText), style);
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
    const Vector2 share = AlignmentShare(alignment);
    const float left = r.x + (r.width - w) * share.x;
    const float top = r.y + r.height - (r.height - h) * share.y;
    const Rect block{left, top - h, w, h};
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
