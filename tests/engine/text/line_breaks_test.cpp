#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/line_breaks.h"

namespace engine {
namespace {

// The word cut at its break opportunities.
std::vector<std::string> Pieces(const std::string& word) {
    std::vector<std::string> pieces;
    size_t from = 0;
    for (size_t at : LineBreaks::Within(word)) {
        pieces.push_back(word.substr(from, at - from));
        from = at;
    }
    pieces.push_back(word.substr(from));
    return pieces;
}

TEST(LineBreaksTest, CjkBreaksBetweenCharactersButNotBeforeClosingOrAfterOpeningMarks) {
    const struct {
        const char* word;
        std::vector<std::string> pieces;
    } cases[] = {
        {"Überspringen", {"Überspringen"}},
        {"Пропустить", {"Пропустить"}},
        {"x2", {"x2"}},
        {"スキップ", {"ス", "キッ", "プ"}},  // a small ッ never starts a line
        {"超级方块", {"超", "级", "方", "块"}},
        {"开通了。", {"开", "通", "了。"}},
        {"「スキップ」", {"「ス", "キッ", "プ」"}},
        {"レベル：12", {"レ", "ベ", "ル：", "12"}},
        {"ゲーム！", {"ゲー", "ム！"}},
        {"需要等级{level}", {"需", "要", "等", "级", "{level}"}},
        {"(超级)", {"(超", "级)"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Pieces(c.word), c.pieces) << c.word;
}

TEST(LineBreaksTest, DecodesUtf8AndReadsBrokenBytesAsReplacement) {
    const struct {
        std::string text;
        uint32_t codePoint;
        size_t length;
    } cases[] = {
        {"A", 'A', 1},
        {"é", 0xE9, 2},
        {"超", 0x8D85, 3},
        {"\xF0\x9F\x92\x8E", 0x1F48E, 4},
        {"\xE8\xB6", 0xFFFD, 1},
        {"\xFF", 0xFFFD, 1},
        {"\xE8"
         "A"
         "B",
         0xFFFD, 1},
    };
    for (const auto& c : cases) {
        size_t length = 0;
        EXPECT_EQ(LineBreaks::Decode(c.text, 0, length), c.codePoint) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
    }
}

}  // namespace
}  // namespace engine
