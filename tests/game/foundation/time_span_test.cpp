/*
 * Pins the text form, the parsing and the seconds conversion of a time span held as a signed
 * 64-bit count of ticks. ToString and Parse are run against the same table, so each must undo the
 * other up to both ends of the range. Input that is not a span gives nullopt from Parse, while
 * FromSeconds turns unusable numbers into a bounded value and logs an error.
 */
#include "game/foundation/time_span.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace game {
namespace {

// One tick is a ten-millionth of a second, hence the seven fraction digits below; 15 * SECOND / 10
// is 1.5 s in whole ticks.
constexpr int64_t SECOND = TimeSpan::TICKS_PER_SECOND;

TEST(TimeSpanTest, TextRoundTrips) {
    const std::vector<std::pair<int64_t, std::string>> cases = {
        {0, "00:00:00"},
        {15 * SECOND / 10, "00:00:01.5000000"},
        {1, "00:00:00.0000001"},
        {TimeSpan::TICKS_PER_DAY + 2 * TimeSpan::TICKS_PER_HOUR + 3 * TimeSpan::TICKS_PER_MINUTE + 4 * SECOND,
         "1.02:03:04"},
        {-90 * SECOND, "-00:01:30"},
        {std::numeric_limits<int64_t>::max(), "10675199.02:48:05.4775807"},
        {std::numeric_limits<int64_t>::min(), "-10675199.02:48:05.4775808"},
    };
    for (const auto& [ticks, text] : cases) {
        EXPECT_EQ(TimeSpan(ticks).ToString(), text);
        EXPECT_EQ(TimeSpan::Parse(text), TimeSpan(ticks)) << text;
    }
    // Parse takes more than ToString writes: a one-digit hour and a short fraction. 1:02:03 is
    // 3600 + 120 + 3 = 3723 s.
    EXPECT_EQ(TimeSpan::Parse("1:02:03"), TimeSpan(3723 * SECOND));
    EXPECT_EQ(TimeSpan::Parse("00:00:00.5"), TimeSpan(SECOND / 2));
}

TEST(TimeSpanTest, ParseRefusesWhatIsNotASpan) {
    // Covers parts out of range, wrong digit counts, stray characters and overflow. The span
    // ending in 5808 is one tick past the maximum and is valid only with a minus sign.
    for (const char* text :
         {"", "-", "24:00:00", "00:60:00", "00:00:60", "1.", "00:00", "00:00:00.", "00:00:00.12345678",
          "10675199.02:48:05.4775808", "99999999.00:00:00", "123456789.00:00:00", "a0:00:00", "00:00:00 ",
          " 00:00:00", "1.2.03:04:05", "+00:00:01", "000:00:00", "00:0:00"}) {
        EXPECT_EQ(TimeSpan::Parse(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(TimeSpanTest, FromSecondsKeepsTicksAndBoundsBadInput) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15 * SECOND / 10);
    EXPECT_EQ(TimeSpan::FromSeconds(-1.25).Ticks(), -125 * SECOND / 100);
    // 1e-8 s is a tenth of a tick and becomes 0.
    EXPECT_EQ(TimeSpan::FromSeconds(1e-8).Ticks(), 0);
    EXPECT_DOUBLE_EQ(TimeSpan(15 * SECOND / 10).TotalSeconds(), 1.5);

    // 90061 = 86400 + 3600 + 60 + 1, so each part must come out as 1.
    const TimeSpan parts = TimeSpan::FromSeconds(90061);
    EXPECT_EQ(parts.Days(), 1);
    EXPECT_EQ(parts.Hours(), 1);
    EXPECT_EQ(parts.Minutes(), 1);
    EXPECT_EQ(parts.Seconds(), 1);

    engine::LogCapture log;
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan());
    EXPECT_EQ(TimeSpan::FromSeconds(1e300).Ticks(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TimeSpan::FromSeconds(-std::numeric_limits<double>::infinity()).Ticks(),
              std::numeric_limits<int64_t>::min());
    // One error each for NaN, the too large value and minus infinity; NaN becomes zero and the
    // other two stop at the limits.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

}  // namespace
}  // namespace game
