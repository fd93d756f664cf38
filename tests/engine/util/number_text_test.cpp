#include "engine/util/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace engine {
namespace {

// The desktop's standard library has floating-point <charconv>: the browser build's does not, and
// both must write and read floats the same.
std::string CharconvShortest(float value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

TEST(NumberTextTest, ShortestTextIsCharconvs) {
    for (float value : {0.0f, -0.0f, 1.0f, 60.0f, 59.5f, 0.1f, -0.25f, 1e10f, 1.5e-7f, 123456.0f, 1234567.0f,
                        1e-5f, 0.0001f, 100.0f, 1e7f, 3.4028235e38f, 1.1754944e-38f, 1e-45f, 2.5e15f}) {
        EXPECT_EQ(NumberText::Shortest(value), CharconvShortest(value)) << value;
    }
    std::mt19937 random(5);
    for (int i = 0; i < 20000; ++i) {
        uint32_t bits = static_cast<uint32_t>(random());
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(NumberText::Shortest(value), CharconvShortest(value)) << bits;
    }
    EXPECT_EQ(NumberText::Shortest(std::numeric_limits<float>::infinity()), "inf");
}

TEST(NumberTextTest, ReadsWholeDecimalsAndTheWordsOfInfinityOnly) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    const Case cases[] = {
        {"1", 1.0f},
        {"-2.5", -2.5f},
        {"1.5E+07", 1.5e7f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e-3", 1e-3f},
        {"Infinity", INFINITY},
        {"-inf", -INFINITY},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1e", std::nullopt},
        {"0x10", std::nullopt},
        {"1e999", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText::ParseFloat(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::isnan(*NumberText::ParseFloat("NaN")));
    // Whatever the shortest text of a float is, it reads back as that float.
    std::mt19937 random(9);
    for (int i = 0; i < 5000; ++i) {
        const float value =
            std::ldexp(static_cast<float>(random()) / 4294967296.0f, static_cast<int>(random() % 200) - 100);
        ASSERT_EQ(NumberText::ParseFloat(NumberText::Shortest(value)), value);
    }
}

}  // namespace
}  // namespace engine
