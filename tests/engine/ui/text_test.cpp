#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/locale/language.h"
#include "engine/presentation_fixture.h"
#include "engine/render/font_cache.h"
#include "engine/render/surface_renderer.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

class TextTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        canvas = Ui::CreateCanvas("Canvas");
        label = Ui::CreateText(&canvas->object(), "Money", "1.2K", 40, {400, 80});
    }
    void Draw() {
        // A changed field only shows up in rebuildCount() once the canvas has been drawn, so tests
        // call this after a change and before they read the count.
        renderer.Clear({});
        canvas->Draw(renderer);
        renderer.Present();
    }

    SurfaceRenderer renderer{540, 960};
    Canvas* canvas = nullptr;
    Text* label = nullptr;
};

TEST_F(TextTest, ThePictureIsRebuiltOnlyWhenTheTextOrItsStyleChanges) {
    Draw();
    Draw();
    EXPECT_EQ(label->rebuildCount(), 1);

    label->color = Color{1, 0, 0, 0.5f};                           // tinted when drawn
    label->object().transform().SetLocalScale({1.25f, 1.25f, 1});  // scaled when drawn
    Draw();
    EXPECT_EQ(label->rebuildCount(), 1);

    label->text = "1.3K";
    Draw();
    EXPECT_EQ(label->rebuildCount(), 2);
    label->fontSize = 50;
    Draw();
    EXPECT_EQ(label->rebuildCount(), 3);

    // Colours of its own are drawn into the picture, so the widget's colour is too.
    label->text = "<color=green>+5</color> 1.3K";
    // This draw is the fourth rebuild, for the new text. The colour change that follows causes the
    // fifth, although the same kind of change caused none while the text had no colour tags.
    Draw();
    label->color = Color{0, 0, 1, 1};
    Draw();
    EXPECT_EQ(label->rebuildCount(), 5);
}

TEST_F(TextTest, BoldAndItalicTextIsDrawnInItsOwnStyle) {
    const TextStyle style{FontCache::UI_FONT, 40};
    const TextLayout plain = TextLayout::Build(RichText::Parse("Super blocks"), style);
    const TextLayout bold = TextLayout::Build(RichText::Parse("<b>Super blocks</b>"), style);
    const TextLayout mixed = TextLayout::Build(RichText::Parse("Super <i>blocks</i>"), style);
    ASSERT_EQ(bold.pieces.size(), 1u);
    EXPECT_EQ(bold.pieces[0].text, "Super blocks") << "the tags are not drawn";
    EXPECT_TRUE(bold.pieces[0].bold);
    EXPECT_GT(bold.width, plain.width) << "emboldened glyphs take more room";
    ASSERT_EQ(mixed.pieces.size(), 2u);
    EXPECT_TRUE(mixed.pieces[1].italic);
    EXPECT_FALSE(mixed.pieces[0].italic);

    // Drawn, the bold glyphs cover more pixels than the plain ones.
    auto ink = [](const TextLayout& layout) {
        SDL_Surface* picture = TextRasterizer::Render(layout, Color{1, 1, 1, 1}, 0, {});
        size_t covered = 0;
        for (int y = 0; y < picture->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                                y * picture->pitch);
            for (int x = 0; x < picture->w; ++x) covered += (row[x] >> 24) > 128;
        }
        SDL_FreeSurface(picture);
        return covered;
    };
    EXPECT_GT(ink(bold), ink(plain) * 11 / 10);
}

TEST_F(TextTest, PreferredSizeGrowsWithTheTextAndWrapsIntoLines) {
    const Vector2 one = label->PreferredSize();
    EXPECT_GT(one.x, 40);
    EXPECT_GT(one.y, 30);
    label->text = "1.2K 1.2K";
    // The space between the two copies makes the line more than twice as wide.
    EXPECT_GT(label->PreferredSize().x, 2 * one.x);
    label->text = "1.2K\n1.2K";
    EXPECT_NEAR(label->PreferredSize().x, one.x, 1);
    EXPECT_GT(label->PreferredSize().y, 1.8f * one.y);
}

TEST_F(TextTest, ShrinkToFitDrawsALongTextSmallerInsideItsRectangle) {
    label->fontSize = 80;
    label->outlineWidth = 7;
    label->text = "257040.0s";
    RectOf(label->object()).SetSizeDelta({300, 80});
    // The rest of the test means nothing if the text fits at full size, so this stops it early.
    ASSERT_GT(label->PreferredSize().x, 300) << "too wide for its 300 units at 80";
    EXPECT_EQ(label->FittedFontSize(), 80) << "only when asked to";

    label->shrinkToFit = true;
    EXPECT_LT(label->FittedFontSize(), 80);
    EXPECT_LE(label->FittedSize().x, 300);
    // Together with the limit above, the fitted width has to lie between 270 and 300, so shrinking
    // far too much fails as well.
    EXPECT_GT(label->FittedSize().x, 270) << "no smaller than it has to be";
    Draw();
    // This is the test's first draw; the measuring above does not count as a rebuild.
    EXPECT_EQ(label->rebuildCount(), 1);

    // A text that fits, or a wrapped one, keeps its size.
    label->text = "10.0s";
    EXPECT_EQ(label->FittedFontSize(), 80);
    label->text = "257040.0s";
    label->wrap = true;
    EXPECT_EQ(label->FittedFontSize(), 80);
    label->wrap = false;
    // A wider rectangle gives the size back.
    RectOf(label->object()).SetSizeDelta({800, 80});
    EXPECT_EQ(label->FittedFontSize(), 80);
}

// The player's text size grows a label as far as its rectangle lets it, and never below its font
// size; a label that shrinks to fit starts from the grown size.
TEST_F(TextTest, TheTextSizeGrowsALabelWithinItsRectangle) {
    RectOf(label->object()).SetSizeDelta({400, 80});
    Text::SetTextScale(1.4f);
    EXPECT_EQ(label->FittedFontSize(), 56) << "room enough for all of it";

    label->text = "1.2K 1.2K 1.2K 1.2K";
    const float fitted = label->FittedFontSize();
    EXPECT_GT(fitted, 40);
    EXPECT_LT(fitted, 56);
    EXPECT_LE(label->FittedSize().x, 400);

    label->text = "1.2K 1.2K 1.2K 1.2K 1.2K 1.2K 1.2K 1.2K";
    EXPECT_EQ(label->FittedFontSize(), 40) << "too wide already: drawn as designed";
    label->shrinkToFit = true;
    EXPECT_LT(label->FittedFontSize(), 40);
    EXPECT_LE(label->FittedSize().x, 400);

    // Wrapped, it grows while its lines stay inside the rectangle's height.
    label->shrinkToFit = false;
    label->wrap = true;
    RectOf(label->object()).SetSizeDelta({200, 200});
    label->text = "1.2K 1.2K 1.2K";
    const float wrapped = label->FittedFontSize();
    EXPECT_GE(wrapped, 40);
    EXPECT_LE(wrapped, 56);
    Text::SetTextScale(1);
    EXPECT_EQ(label->FittedFontSize(), 40);
}

TEST_F(TextTest, ALabelIsDrawnInTheCurrentLanguage) {
    label->text = "Settings";
    Draw();
    const Vector2 english = label->PreferredSize();
    Language::Set("de", Catalogue::FromText("msgid \"Settings\"\nmsgstr \"Einstellungen\"\n", "de.po"));
    EXPECT_EQ(label->text, "Settings");
    EXPECT_EQ(label->shownText(), "Einstellungen");
    EXPECT_GT(label->PreferredSize().x, english.x);
    Draw();
    EXPECT_EQ(label->rebuildCount(), 2);
    label->text = "1.2K";
    EXPECT_EQ(label->shownText(), "1.2K");
}

// English keeps the sizes it was laid out with; another language's longer words shrink to their
// rectangle, though no further than SMALLEST_TRANSLATION of the size.
TEST_F(TextTest, ALongerTranslationIsDrawnSmallerToFitItsRectangle) {
    label->text = "Settings";
    RectOf(label->object()).SetSizeDelta({label->PreferredSize().x + 4, 80});
    EXPECT_EQ(label->FittedFontSize(), 40);
    Language::Set("de", Catalogue::FromText("msgid \"Settings\"\nmsgstr \"Einstellungen\"\n", "de.po"));
    EXPECT_LT(label->FittedFontSize(), 40);
    EXPECT_GE(label->FittedFontSize(), 24);
    EXPECT_LE(label->FittedSize().x, RectOf(label->object()).rect().width);
    RectOf(label->object()).SetSizeDelta({20, 80});
    EXPECT_EQ(label->FittedFontSize(), 24) << "the floor";
}

}  // namespace
}  // namespace engine
