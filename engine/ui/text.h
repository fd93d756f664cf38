#pragma once

#include <memory>
#include <string>

#include "engine/render/font_cache.h"
#include "engine/text/text_layout.h"
#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"

namespace engine {

class Texture;

// A label of rich text (see RichText) in its rectangle. The text is rasterised at the pixel
// size it is shown at and kept as one picture, rebuilt only when the text, its style or the
// screen's scale changes; the object's own scale (pulses) and the widget's colour (when the text
// has no colours of its own) only change how that picture is drawn.
//
// What is drawn is `text` in the current language (Language): a label set once with an English
// message follows every change of language. In any other language than English, a label that
// does not fit the rectangle the English was laid out in is drawn smaller, down to
// SMALLEST_TRANSLATION of its size. A text
// the catalogue does not hold (an amount, a sentence already translated and filled in) is drawn
// as it is.
class Text : public Copyable<Text, Graphic> {
public:
    Text() { raycastTarget = false; }  // labels let taps through to what they sit on

    std::string text;
    std::string font = FontCache::UI_FONT;
    float fontSize = 40;  // canvas units
    Alignment alignment = Alignment::MiddleCenter;
    // Breaks lines between words to fit the rectangle's width.
    bool wrap = false;
    // A text that is not wrapped and is wider than its rectangle is drawn at the font size that
    // fits it (never larger than fontSize): long amounts and times stay inside their plates.
    bool shrinkToFit = false;
    bool richText = true;
    float lineSpacing = 1;
    // An outline keeps numbers readable over the art; widths in canvas units, 0 for none.
    float outlineWidth = 0;
    Color outlineColor = Color::FromRgb(0x3B2416);
    // A drop shadow, drawn when its colour is not fully transparent.
    Vector2 shadowOffset{3, -3};
    Color shadowColor{0, 0, 0, 0};

    // The player's text size, 1 to 1.4, for every label: a label grows by it as far as its
    // rectangle lets it, and never drawn smaller than its font size for it (a label that shrinks
    // to fit shrinks from the grown size, as it did from its font size).
    static void SetTextScale(float scale);
    // How small a label in another language than English may be drawn to fit, of its font size.
    static constexpr float SMALLEST_TRANSLATION = 0.6f;
    static float textScale();

    // `text` as the player reads it: in the current language.
    const std::string& shownText() const;
    // The size the text takes at its font size, in canvas units (layout, fitting a frame).
    Vector2 PreferredSize() const;
    // The font size it is drawn at, and the size it then takes: fontSize and PreferredSize() at
    // the text size of 100 %, unless shrinkToFit makes it smaller.
    float FittedFontSize() const;
    Vector2 FittedSize() const;
    // Where the text is drawn inside its rectangle, in the rectangle's space: FittedSize() placed
    // by the alignment. It may reach past the rectangle when the text does not fit.
    Rect DrawnRect() const;
    // How often the picture was rebuilt: the cache's behaviour, for tests and benchmarks.
    int rebuildCount() const { return _rebuilds; }

    void Draw(Renderer& renderer, const UiNode& node) const override;

private:
    struct Cache {
        const Renderer* renderer = nullptr;
        std::string text;
        TextStyle style;
        int outline = 0;
        Color outlineColor;
        bool richText = true;
        bool bakedColor = false;  // the colour is in the picture (coloured spans, outlines)
        Color color;
        std::shared_ptr<Texture> texture;
        TextLayout layout;
    };
    // The font size that fits, worked out again only when what it depends on changes.
    struct Fit {
        std::string text;
        std::string font;
        float fontSize = 0;
        Vector2 room{-1, -1};
        float outlineWidth = 0;
        bool richText = true;
        bool wrap = false;
        bool shrinkToFit = false;
        bool english = true;
        float scale = 1;
        float size = 0;
        bool operator==(const Fit&) const = default;
    };
    struct Shown {
        std::string text;
        uint64_t generation = 0;
        std::string translation;
    };
    // Measured as drawn: wrapped at the rectangle's width when the text wraps.
    Vector2 SizeAt(float size, float wrapWidth = 0) const;
    // A block of w by h placed in `r` by the alignment.
    Rect Placed(const Rect& r, float w, float h) const;
    float ShrunkToWidth(float from) const;
    float SizeWithin(Vector2 room, float floor, bool english) const;
    bool CacheFits(const Renderer& renderer, const TextStyle& style, int outline) const;
    void Rebuild(Renderer& renderer, const TextStyle& style, int outline) const;

    mutable Cache _cache;
    mutable Fit _fit;
    mutable Shown _shown;
    mutable int _rebuilds = 0;
};

}  // namespace engine
