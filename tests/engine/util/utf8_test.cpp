/*
 * Checks that the UTF-8 validator accepts well-formed text, including zero bytes and the last code
 * point, and rejects each kind of broken sequence.
 */
#include "engine/util/utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::string_view_literals;

TEST(Utf8Test, AcceptsWellFormedTextUpToTheLastCodePoint) {
    // The last two-byte-lead neighbours matter here: ef bf bf is U+FFFF, the highest three-byte
    // value, and f4 8f bf bf is U+10FFFF.
    for (std::string_view text : {""sv, "plain ASCII \x7f"sv, "\0inside"sv, "caf\xc3\xa9"sv, "\xe2\x82\xac"sv,
                                  "\xef\xbf\xbf"sv, "\xf0\x9f\x98\x80"sv, "\xf4\x8f\xbf\xbf"sv}) {
        EXPECT_TRUE(Utf8::IsValid(text)) << testing::PrintToString(text);
    }
}

TEST(Utf8Test, RejectsMalformedSequences) {
    // Overlong forms spell a value that fits in fewer bytes: c1 bf would be 0x7f. ed a0 80 would
    // be U+D800.
    const std::pair<const char*, std::string_view> cases[] = {
        {"lone continuation", "\x80"},
        {"overlong two bytes", "\xc0\xaf"},
        {"overlong two bytes, highest", "\xc1\xbf"},
        {"overlong three bytes", "\xe0\x80\xaf"},
        {"overlong four bytes", "\xf0\x8f\xbf\xbf"},
        {"surrogate", "\xed\xa0\x80"},
        {"above U+10FFFF", "\xf4\x90\x80\x80"},
        {"lead beyond F4", "\xf5\x80\x80\x80"},
        {"cut short", "ok\xe2\x82"},
        {"bad third byte", "\xe2\x82\x41"},
        {"bad fourth byte", "\xf0\x9f\x98\xc0"},
        {"not UTF-8 at all", "\xff\xfe"},
    };
    for (const auto& [what, text] : cases) EXPECT_FALSE(Utf8::IsValid(text)) << what;
}

}  // namespace
}  // namespace engine
