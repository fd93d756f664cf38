/*
 * Checks how a number of seconds becomes short display text. Both tests run a table of inputs
 * through a static method and compare strings, printing the input on a mismatch. The captured log
 * matters for one input, the one that is not a number.
 */
#include "game/foundation/displayed_left_time.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace game {
namespace {

TEST(DisplayedLeftTimeTest, CompactTextLeavesOutZeroParts) {
    struct Case {
        float seconds;
        bool withSeconds;
        std::string text;
    };
    // With the quarter second, 9.8 becomes 10.05 and shows 10s, while 9.7 reaches 9.95 and stays
    // at 9s. An input of 0.75 still reads 0s although the sum is exactly 1.
    const std::vector<Case> cases = {
        {45, true, "45s"},
        {60, true, "1m"},
        {65, true, "1m5s"},
        {3600, true, "1h"},
        {3725, true, "1h2m5s"},
        {90000, true, "1d1h"},
        {0.5f, true, "0s"},
        {0.75f, true, "0s"},
        {1.0f, true, "1s"},
        {3725, false, "1h2m"},
        {30, false, ""},
        // A quarter second is added first.
        {9.8f, true, "10s"},
        {9.7f, true, "9s"},
        {59.8f, true, "1m"},
        {-5, true, "0s"},
        {-std::numeric_limits<float>::max(), true, "0s"},
        {1e30f, true, "10675199d2h48m5s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayedLeftTime::WithoutSquareBracketsAndWithoutZeros(c.seconds, c.withSeconds), c.text)
            << c.seconds << (c.withSeconds ? " with seconds" : " without seconds");
    }
    // Capturing starts after the table, so the single error belongs to the NaN call.
    engine::LogCapture log;
    EXPECT_EQ(DisplayedLeftTime::WithoutSquareBracketsAndWithoutZeros(std::numeric_limits<float>::quiet_NaN(),
                                                                      true),
              "0s");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(DisplayedLeftTimeTest, OneDecimalPlace) {
    // -1.25 is exact in binary, so -1.3s pins halves to rounding away from zero; half-to-even
    // would give -1.2s.
    const std::vector<std::pair<float, std::string>> cases = {
        {2.5f, "2.5s"},          {3, "3.0s"},       {5.4999995f, "5.5s"}, {0.04f, "0.0s"},
        {12345.67f, "12345.7s"}, {-1.25f, "-1.3s"},
    };
    for (const auto& [time, text] : cases) {
        EXPECT_EQ(DisplayedLeftTime::WithOneDecimalPlace(time), text) << time;
    }
}

}  // namespace
}  // namespace game
