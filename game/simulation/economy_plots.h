#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/simulation/economy_log.h"

namespace game {

// The charts of simulated runs, one column per run side by side: money and income per second on
// a log scale against time, the level against time, and the hours it took to open each tunnel.
// Drawn with PLplot into a PNG through its cairo device.
class EconomyPlots {
public:
    // What the charts draw of one run, taken from its rows as they come. Every row counts for the
    // tunnels; the lines keep one row in `stride` minutes, the stride doubling whenever the points
    // fill their room, so that a year takes no more memory than a week and still gives thousands of
    // points across a chart's width.
    class Series {
    public:
        static constexpr size_t MAX_POINTS = 8192;

        void Add(const MinuteRecord& row);

        std::vector<double> hours;
        // log10 of the money and of the income per second, floored for the log axis.
        std::vector<double> money;
        std::vector<double> income;
        std::vector<double> level;
        // The hours at which each tunnel first stood open, tunnel 1 first.
        std::vector<double> tunnelHours;

    private:
        int64_t _stride = 1;
    };
    struct Run {
        std::string name;
        const Series* series = nullptr;
    };

    // False, with the reason in `error`, when the file cannot be written.
    static bool Draw(const std::vector<Run>& runs, const std::string& path, std::string& error);

    // log10 of an amount, for a log axis: 0 for amounts below 1.
    static double Log10(const BigInteger& amount);
};

}  // namespace game
