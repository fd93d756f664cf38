/*
 * Checks Base64 in both directions: known pairs, a round trip over all byte values, and malformed
 * input, for which Decode has to return nullopt instead of a partial result.
 */
#include "engine/util/base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::string_view_literals;

// Chars above 0x7f may be negative; the conversion to uint8_t keeps their bits.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64Test, EncodesTheStandardVectorsAndReadsThemBack) {
    // The sv suffix keeps the zero byte, at which a plain literal would end.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\x01\x00"sv, "AQA="},
        {"\xfb\xff\xbf", "+/+/"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(Bytes(bytes)), text);
        EXPECT_EQ(Base64::Decode(text), Bytes(bytes)) << text;
    }
}

TEST(Base64Test, EveryByteValueSurvivesAtEveryPadding) {
    std::vector<std::uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    // The lengths 256, 255 and 254 leave 1, 0 and 2 bytes over after groups of three, so they end
    // in two, no and one padding characters.
    for (size_t cut = 0; cut < 3; ++cut) {
        std::vector<std::uint8_t> bytes(all.begin(), all.end() - cut);
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
    }
}

TEST(Base64Test, RejectsWhatIsNotPaddedBase64) {
    for (std::string_view text :
         {"Zg", "Zg=", "Zm9", "Z===", "====", "Zg==Zg==", "Zm9v!A==", "Zm 9v", "Zm9v\n", "Zg=a", "Zm-_"}) {
        EXPECT_EQ(Base64::Decode(text), std::nullopt) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace engine
