#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/simulation/economy_log.h"
#include "game/simulation/run_summary.h"

namespace game {

// The charts of simulated runs, one column per profile side by side: money, and income per
// second, each on a log scale of its own against time, the level against time, and the hours it
// took to open each tunnel. The play sessions are shaded and the milestones marked on the time
// charts; a second run of the same profile (a what-if) can be laid over the first. Drawn with
// PLplot into a PNG through its cairo device.
class EconomyPlots {
public:
    // What the charts draw of one run, taken from its rows as they come. Every row counts for the
    // tunnels, the sessions and the milestones; the lines keep one row in `stride` minutes, the
    // stride doubling whenever the points fill their room, so that a year takes no more memory
    // than a week and still gives thousands of points across a chart's width.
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
        // From and to, in hours, of each stretch of play.
        std::vector<std::pair<double, double>> sessions;
        // The hour each milestone of RunSummary::MILESTONES was reached, if it was.
        std::array<std::optional<double>, RunSummary::MILESTONES.size()> milestones{};

    private:
        int64_t _stride = 1;
    };
    // One column: a profile's run, and the run it is compared with, if any.
    struct Run {
        std::string name;
        const Series* series = nullptr;
        const Series* compared = nullptr;
    };
    // What the figure says it shows, under each column's first title: the seed, the build and
    // the economy; with a comparison, what tells the two runs apart.
    struct Caption {
        std::string text;
        std::string seriesLabel;
        std::string comparedLabel;
    };

    // False, with the reason in `error`, when the file cannot be written.
    static bool Draw(const std::vector<Run>& runs, const Caption& caption, const std::string& path,
                     std::string& error);

    // log10 of an amount, for a log axis: 0 for amounts below 1.
    static double Log10(const BigInteger& amount);
};

}  // namespace game
