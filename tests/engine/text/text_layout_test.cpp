#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/presentation_fixture.h"
#include "engine/render/font_cache.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"

namespace engine {
namespace {

using FontRun = FontCache::Run;

class TextLayoutTest : public PresentationTest {
protected:
    void TearDown() override {
        FontCache::SetFallbacks(fallbacks);
        PresentationTest::TearDown();
    }
    // The texts of a left-aligned layout's lines, top to bottom: each line starts at the left edge.
    static std::vector<std::string> Lines(const TextLayout& layout) {
        std::vector<std::string> lines;
        float x = 0;
        for (const auto& piece : layout.pieces) {
            if (lines.empty() || piece.x <= x) lines.emplace_back();
            lines.back() += piece.text;
            x = piece.x;
        }
        return lines;
    }

    const std::vector<std::string> fallbacks = FontCache::fallbacks();
};

TEST_F(TextLayoutTest, EachCharacterIsDrawnByTheFirstFontThatHasIt) {
    const std::string ui = FontCache::UI_FONT, numbers = FontCache::NUMBERS_FONT;
    const std::string japanese = FontCache::JAPANESE_FONT, chinese = FontCache::CHINESE_FONT;
    const struct {
        std::string font;
        std::string text;
        std::vector<FontRun> runs;
    } cases[] = {
        {ui, "Need: LVL 12", {{ui, "Need: LVL 12"}}},
        // The numbers font has no Cyrillic; spaces stay with what they follow.
        {numbers, "12 Уровень 3", {{numbers, "12 "}, {ui, "Уровень "}, {numbers, "3"}}},
        {ui, "Нужен уровень 5", {{ui, "Нужен уровень 5"}}},
        {ui, "必要レベル：12", {{japanese, "必要レベル："}, {ui, "12"}}},
        // A character no font has stays with the run before it.
        {ui, "スキップ\U0010FFFD!", {{japanese, "スキップ\U0010FFFD"}, {ui, "!"}}},
        {ui, "\U0010FFFDx", {{ui, "\U0010FFFDx"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(FontCache::Runs(c.font, c.text), c.runs) << c.text;

    // Chinese puts its own cut first, so characters both cuts have are drawn in Chinese forms.
    EXPECT_EQ(FontCache::Runs(ui, "需要等级"),
              (std::vector<FontRun>{{chinese, "需"}, {japanese, "要"}, {chinese, "等级"}}));
    FontCache::SetFallbacks({ui, chinese, japanese});
    EXPECT_EQ(FontCache::Runs(ui, "需要等级"), (std::vector<FontRun>{{chinese, "需要等级"}}));
}

TEST_F(TextLayoutTest, ChineseAndJapaneseWrapBetweenCharactersOtherScriptsBetweenWords) {
    FontCache::SetFallbacks({FontCache::UI_FONT, FontCache::CHINESE_FONT, FontCache::JAPANESE_FONT});
    TextStyle style{FontCache::UI_FONT, 40, 0, HorizontalAlignment::Left};
    const TextLayout one = TextLayout::Build(RichText::Parse("已开通条隧道"), style);
    ASSERT_GT(one.width, 0);
    style.wrapWidth = one.width * 3.5f / 6;
    EXPECT_EQ(Lines(TextLayout::Build(RichText::Parse("已开通条隧道"), style)),
              (std::vector<std::string>{"已开通", "条隧道"}));
    // A full stop never starts a line: it takes the character before it along.
    const TextLayout wrapped = TextLayout::Build(RichText::Parse("已开通条隧道。"), style);
    EXPECT_EQ(Lines(wrapped), (std::vector<std::string>{"已开通", "条隧", "道。"}));
    EXPECT_LE(wrapped.width, style.wrapWidth);
    for (const auto& piece : wrapped.pieces) EXPECT_EQ(piece.font, FontCache::CHINESE_FONT);

    // A word of the numbers font with Cyrillic in it is one word, whatever draws its letters.
    TextStyle tiny{FontCache::NUMBERS_FONT, 40, 0, HorizontalAlignment::Left};
    tiny.wrapWidth = 1;
    const TextLayout words = TextLayout::Build(RichText::Parse("12Ур 5"), tiny);
    EXPECT_EQ(Lines(words), (std::vector<std::string>{"12Ур", "5"}));

    // Text the game's fonts draw themselves keeps one piece per line and style, breaking at spaces.
    TextStyle english{FontCache::UI_FONT, 40, 0, HorizontalAlignment::Left};
    english.wrapWidth = 300;
    const TextLayout plain =
        TextLayout::Build(RichText::Parse("Super blocks pay twenty times more"), english);
    EXPECT_EQ(Lines(plain), (std::vector<std::string>{"Super blocks", "pay twenty", "times more"}));
    EXPECT_EQ(plain.pieces.size(), 3u);
    for (const auto& piece : plain.pieces) EXPECT_EQ(piece.font, FontCache::UI_FONT);
}

}  // namespace
}  // namespace engine
