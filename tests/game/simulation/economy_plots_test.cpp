#include "game/simulation/economy_plots.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// A year of rows leaves the charts a bounded, evenly spaced sample of the lines, while the hours
// to each tunnel are exact to the minute.
TEST(EconomyPlots, ASeriesKeepsABoundedEvenSampleOfAYearAndEveryTunnel) {
    EconomyPlots::Series series;
    const int64_t minutes = 365 * 24 * 60;
    for (int64_t minute = 0; minute < minutes; ++minute) {
        MinuteRecord row;
        row.minute = minute;
        row.money = BigInteger(minute);
        row.level = static_cast<int32_t>(minute / 1000);
        row.tunnels = minute < 7 ? 1 : minute < 100'000 ? 2 : 3;
        series.Add(row);
    }
    ASSERT_LE(series.hours.size(), EconomyPlots::Series::MAX_POINTS);
    ASSERT_GE(series.hours.size(), EconomyPlots::Series::MAX_POINTS / 2);
    ASSERT_EQ(series.level.size(), series.hours.size());
    const double step = series.hours[1] - series.hours[0];
    for (size_t i = 1; i < series.hours.size(); ++i)
        ASSERT_NEAR(series.hours[i] - series.hours[i - 1], step, 1e-9);
    EXPECT_DOUBLE_EQ(series.hours.front(), 1.0 / 60);
    EXPECT_GT(series.hours.back(), static_cast<double>(minutes) / 60 - step);
    EXPECT_EQ(series.level.back(),
              static_cast<double>((static_cast<int64_t>(series.hours.back() * 60) - 1) / 1000));
    EXPECT_EQ(series.tunnelHours, (std::vector<double>{1.0 / 60, 8.0 / 60, 100'001.0 / 60}));
}

}  // namespace
}  // namespace game
