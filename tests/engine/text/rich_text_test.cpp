/*
 * Checks how markup is split into spans of text, colour, size, style and inline picture. A table
 * pairs markup with the exact spans expected, colour codes are tried on their own, and random
 * strings built from tag characters look for inputs that upset the parser.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/text/rich_text.h"

namespace engine {
namespace {

TextSpan Plain(std::string text, float size = 1) {
    return {std::move(text), std::nullopt, size, {}};
}
TextSpan Colored(std::string text, uint32_t rgb, float size = 1) {
    return {std::move(text), Color::FromRgb(rgb), size, {}};
}
TextSpan Picture(std::string name, float size = 1) {
    // A picture span has empty text and carries the sprite name in its last field.
    return {{}, std::nullopt, size, std::move(name)};
}
TextSpan Styled(TextSpan span, bool bold, bool italic) {
    span.bold = bold;
    span.italic = italic;
    return span;
}

struct ParseCase {
    const char* markup;
    std::vector<TextSpan> spans;
};

TEST(RichTextTest, ParsesTagsNestedAndLeavesEverythingElseAsText) {
    // A tag that is unknown, malformed or closed without being opened stays in the text as
    // written, while an opened tag that is never closed applies to the end. Closing a nested tag
    // brings back the outer value: in the size and blue case, c is blue again after the red b, and
    // d is plain.
    const ParseCase cases[] = {
        {"", {}},
        {"1.2K", {Plain("1.2K")}},
        {"<color=green>5s</color> left", {Colored("5s", 0x00FF00), Plain(" left")}},
        {"<color=#FADA58>gold</color>", {Colored("gold", 0xFADA58)}},
        {"<COLOR=Red>x</COLOR>", {Colored("x", 0xFF0000)}},
        {"1<size=90%>K</size> <sprite name=\"Money\">",
         {Plain("1"), Plain("K", 0.9f), Plain(" "), Picture("Money")}},
        {"<size=50%><color=blue>a<color=#f00>b</color>c</color></size>d",
         {Colored("a", 0x0000FF, 0.5f), Colored("b", 0xFF0000, 0.5f), Colored("c", 0x0000FF, 0.5f),
          Plain("d")}},
        {"<b>bold</b> and <i>slanted</i>",
         {Styled(Plain("bold"), true, false), Plain(" and "), Styled(Plain("slanted"), false, true)}},
        {"<B>a<i>b</i></B><I>c",
         {Styled(Plain("a"), true, false), Styled(Plain("b"), true, true), Styled(Plain("c"), false, true)}},
        {"<b><color=red>hot</color> deal</b>",
         {Styled(Colored("hot", 0xFF0000), true, false), Styled(Plain(" deal"), true, false)}},
        {"</b>tail</i>", {Plain("</b>tail</i>")}},
        {"<bold>x", {Plain("<bold>x")}},
        {"a < b", {Plain("a < b")}},
        {"x <color=red", {Plain("x <color=red")}},
        {"<<color=red>y</color>", {Plain("<"), Colored("y", 0xFF0000)}},
        {"</color>tail", {Plain("</color>tail")}},
        {"<color=mauve>m</color>", {Plain("<color=mauve>m</color>")}},
        {"<size=abc%>s", {Plain("<size=abc%>s")}},
        {"<sprite name=>", {Plain("<sprite name=>")}},
        {"<color=#12345>z", {Plain("<color=#12345>z")}},
        {"<color=red>never closed", {Colored("never closed", 0xFF0000)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(RichText::Parse(c.markup), c.spans);
    }
}

TEST(RichTextTest, ColourCodesCarryAlpha) {
    auto c = RichText::ParseColor("#FF000080");
    ASSERT_TRUE(c);
    // The last two digits are the alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(c->a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(RichText::ParseColor("#0f0"), Color::FromRgb(0x00FF00));
    EXPECT_FALSE(RichText::ParseColor("#GG0000"));
}

TEST(RichTextTest, ArbitraryMarkupNeverBreaksTheParser) {
    // Using the characters of real tags makes near misses and broken tags likely. The fixed seed
    // repeats the same strings from run to run, so a failure can be reproduced.
    const std::string alphabet = "<>/=#%\"' acolrsizepname0123456789";
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1), length(0, 40);
    for (int i = 0; i < 2000; ++i) {
        std::string markup;
        for (size_t n = length(random); n > 0; --n) markup += alphabet[pick(random)];
        size_t characters = 0;
        for (const auto& span : RichText::Parse(markup)) characters += span.text.size();
        // Parsing may drop tags from the text but must never add or repeat characters. Picture
        // spans count as 0 because their text is empty.
        EXPECT_LE(characters, markup.size());
    }
}

}  // namespace
}  // namespace engine
