#include "engine/text/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/font_cache.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/text/line_breaks.h"

namespace engine {

namespace {

// Inline pictures stand on the baseline, reaching a little below it like the letters do.
constexpr float ICON_BELOW_BASELINE = 0.12f;

struct Atom {
    enum Kind { Word, Space, Break, Picture } kind;
    std::string text;  // the word or spaces; the atlas name of a picture
    int pixelSize;
    std::optional<Color> color;
    float width = 0;
    float height = 0;  // pictures only
    bool bold = false;
    bool italic = false;
    std::string font;
    // Part of the word before it, cut off only because another font draws it: no line starts here.
    bool glued = false;
};

// A missing font, an empty text or a failed measurement counts as width 0, so layout carries on
// without that text's share.
float TextWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// The width of a run of text in its style.
float StyledWidth(const Atom& atom) {
    const float width = TextWidth(FontCache::Get(atom.font, atom.pixelSize, 0, atom.italic), atom.text);
    return atom.bold && width > 0 ? width + static_cast<float>(TextLayout::BoldStroke(atom.pixelSize))
                                  : width;
}

std::vector<Atom> Split(const std::vector<TextSpan>& spans, const TextStyle& style) {
    std::vector<Atom> atoms;
    for (const TextSpan& span : spans) {
        const int px = std::max(1, static_cast<int>(std::lround(style.pixelSize * span.size)));
        if (!span.sprite.empty()) {
            const std::string atlasName = RichText::InlineSprite(span.sprite);
            auto sprite = atlasName.empty() ? nullptr : SpriteAtlas::Get(atlasName);
            if (!sprite) continue;
            const float h = static_cast<float>(px);
            atoms.push_back({Atom::Picture, atlasName, px, std::nullopt,
                             h * static_cast<float>(sprite->width) / static_cast<float>(sprite->height), h,
                             false, false, style.font});
            continue;
        }
        size_t i = 0;
        const std::string& t = span.text;
        while (i < t.size()) {
            if (t[i] == '\n') {
                atoms.push_back({Atom::Break, {}, px, span.color, 0, 0, span.bold, span.italic, style.font});
                ++i;
                continue;
            }
            const bool space = t[i] == ' ';
            size_t j = i;
            while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
            if (space) {
                atoms.push_back({Atom::Space, t.substr(i, j - i), px, span.color, 0, 0, span.bold,
                                 span.italic, style.font});
            } else {
                // A word is cut where a line may break inside it (between CJK characters) and where
                // its font changes; only the first kind lets a line start there.
                const std::string_view word = std::string_view(t).substr(i, j - i);
                std::vector<size_t> cuts = LineBreaks::Within(word);
                cuts.push_back(word.size());
                size_t from = 0;
                for (size_t cut : cuts) {
                    bool glued = false;
                    for (FontCache::Run& run : FontCache::Runs(style.font, word.substr(from, cut - from))) {
                        atoms.push_back({Atom::Word, std::move(run.text), px, span.color, 0, 0, span.bold,
                                         span.italic, std::move(run.font), glued});
                        glued = true;
                    }
                    from = cut;
                }
            }
            i = j;
        }
    }
    for (Atom& atom : atoms) {
        if (atom.kind == Atom::Word || atom.kind == Atom::Space) atom.width = StyledWidth(atom);
    }
    return atoms;
}

// An empty line still needs a height: the first line takes the style's size, and a line opened by
// a Break takes the size of the span that held the newline.
struct Line {
    std::vector<Atom> atoms;
    int emptyPixelSize;  // the height of a line with nothing on it
};

std::vector<Line> Wrap(std::vector<Atom> atoms, const TextStyle& style) {
    std::vector<Line> lines(1, Line{{}, style.pixelSize});
    float width = 0;
    bool wrapped = false;
    auto trimEnd = [](Line& line) {
        while (!line.atoms.empty() && line.atoms.back().kind == Atom::Space) line.atoms.pop_back();
    };
    auto newLine = [&](int pixelSize, bool byWrap) {
        trimEnd(lines.back());
        lines.push_back({{}, pixelSize});
        width = 0;
        wrapped = byWrap;
    };
    for (size_t k = 0; k < atoms.size(); ++k) {
        Atom& atom = atoms[k];
        if (atom.kind == Atom::Break) {
            newLine(atom.pixelSize, false);
            continue;
        }
        // A wrapped line does not start with the spaces it broke at.
        if (atom.kind == Atom::Space && wrapped && lines.back().atoms.empty()) continue;
        // What is glued to this atom moves with it.
        float whole = atom.width;
        for (size_t g = k + 1; !atom.glued && g < atoms.size() && atoms[g].glued; ++g)
            whole += atoms[g].width;
        const bool fits = style.wrapWidth <= 0 || width + whole <= style.wrapWidth;
        if (!fits && !atom.glued && atom.kind != Atom::Space && !lines.back().atoms.empty()) {
            newLine(atom.pixelSize, true);
        }
        width += atom.width;
        lines.back().atoms.push_back(std::move(atom));
    }
    trimEnd(lines.back());
    return lines;
}

}  // namespace

int TextLayout::BoldStroke(int pixelSize) {
    // A twentieth of the size, but at least one pixel so that bold shows on small text: 32 gives
    // 2, 12 gives 1.
    return std::max(1, static_cast<int>(std::lround(pixelSize / 20.0)));
}

TextLayout TextLayout::Build(const std::vector<TextSpan>& spans, const TextStyle& style) {
    TextLayout layout;
    if (!FontCache::Get(style.font, style.pixelSize)) return layout;
    struct Placed {
        size_t pieces, icons;  // where the line's items end
        float width;
    };
    std::vector<Placed> placed;
    float top = 0;
    for (Line& line : Wrap(Split(spans, style), style)) {
        // Neighbours of one style become one piece, shaped and kerned as a whole.
        std::vector<Atom> merged;
        for (Atom& atom : line.atoms) {
            if (atom.kind != Atom::Picture && !merged.empty() && merged.back().kind != Atom::Picture &&
                merged.back().pixelSize == atom.pixelSize && merged.back().color == atom.color &&
                merged.back().bold == atom.bold && merged.back().italic == atom.italic &&
                merged.back().font == atom.font) {
                merged.back().text += atom.text;
                continue;
            }
            merged.push_back(std::move(atom));
        }
        float ascent = 0, descent = 0, skip = 0;
        auto grow = [&](const std::string& file, int px) {
            TTF_Font* font = FontCache::Get(file, px);
            if (!font) return;
            ascent = std::max(ascent, static_cast<float>(TTF_FontAscent(font)));
            descent = std::max(descent, static_cast<float>(-TTF_FontDescent(font)));
            skip = std::max(skip, static_cast<float>(TTF_FontLineSkip(font)));
        };
        if (merged.empty()) grow(style.font, line.emptyPixelSize);
        for (Atom& atom : merged) {
            if (atom.kind == Atom::Picture) {
                ascent = std::max(ascent, atom.height * (1 - ICON_BELOW_BASELINE));
                descent = std::max(descent, atom.height * ICON_BELOW_BASELINE);
            } else {
                grow(atom.font, atom.pixelSize);
                atom.width = StyledWidth(atom);
            }
        }
        skip = std::max(skip, ascent + descent);
        float x = 0;
        for (const Atom& atom : merged) {
            if (atom.kind == Atom::Picture) {
                const float baseline = top + ascent;
                layout.icons.push_back(
                    {atom.text,
                     {x, baseline - atom.height * (1 - ICON_BELOW_BASELINE), atom.width, atom.height}});
            } else {
                TTF_Font* font = FontCache::Get(atom.font, atom.pixelSize);
                const float own = font ? static_cast<float>(TTF_FontAscent(font)) : ascent;
                layout.pieces.push_back({atom.text, atom.font, atom.pixelSize, atom.color, x,
                                         top + ascent - own, atom.bold, atom.italic});
                layout.hasColors = layout.hasColors || atom.color.has_value();
            }
            x += atom.width;
        }
        placed.push_back({layout.pieces.size(), layout.icons.size(), x});
        layout.width = std::max(layout.width, x);
        top += skip * style.lineSpacing;
    }
    layout.height = top;
    const float share = style.alignment == HorizontalAlignment::Left     ? 0
                        : style.alignment == HorizontalAlignment::Center ? 0.5f
                                                                         : 1;
    size_t piece = 0, icon = 0;
    for (const Placed& line : placed) {
        const float shift = (layout.width - line.width) * share;
        for (; piece < line.pieces; ++piece) layout.pieces[piece].x += shift;
        for (; icon < line.icons; ++icon) layout.icons[icon].rect.x += shift;
    }
    return layout;
}

}  // namespace engine
