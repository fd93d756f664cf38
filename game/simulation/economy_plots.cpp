#include "game/simulation/economy_plots.h"

#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace game {

namespace {

// Colour map 0 entries the charts set up for themselves; entry 0 is the background (plscolbg).
constexpr PLINT INK = 1;
constexpr PLINT MONEY = 2;
constexpr PLINT INCOME = 3;
constexpr PLINT LEVEL = 4;
constexpr PLINT TUNNELS = 5;
constexpr PLINT GRID = 6;
constexpr PLINT SESSION = 7;
constexpr PLINT MILESTONE = 8;
constexpr PLINT COMPARED = 9;

constexpr PLINT PAGE_WIDTH_PER_RUN = 640;
constexpr PLINT PAGE_HEIGHT = 1600;
constexpr int ROWS = 4;
// The log axis starts at a tenth: a first drill earns a third of a coin a second. Nothing (no
// money, no drill) sits on the floor.
constexpr double LOG_FLOOR = -1;
// The milestones' marks, in the order of RunSummary::MILESTONES.
constexpr std::array<const char*, RunSummary::MILESTONES.size()> MILESTONE_MARKS = {
    "drill", "L5", "L10", "L20", "T5", "T10", "T15"};

// The tunnels' chart plots tunnel numbers against the hours to open them.
std::vector<PLFLT> TunnelNumbers(const EconomyPlots::Series& series) {
    std::vector<PLFLT> numbers;
    for (size_t i = 0; i < series.tunnelHours.size(); ++i) numbers.push_back(static_cast<PLFLT>(i + 1));
    return numbers;
}

double Top(const std::vector<PLFLT>& values, double floor) {
    double top = floor;
    for (PLFLT v : values) top = std::max<double>(top, v);
    return top;
}

// The labels of a log axis of many decades: every other power of ten, so that they do not crowd.
void EveryOtherDecade(PLINT axis, PLFLT value, PLCHAR_NC_VECTOR label, PLINT length, PLPointer) {
    const long decade = std::lround(value);
    if (axis != PL_Y_AXIS || decade % 2 != 0) {
        label[0] = '\0';
        return;
    }
    std::snprintf(label, static_cast<size_t>(length), "10#u%ld#d", decade);
}

// The next chart's place on the page, in its own coordinates.
void Window(PLFLT xMax, PLFLT yMin, PLFLT yMax) {
    pladv(0);
    plvpor(0.17, 0.95, 0.19, 0.8);
    plwind(0, xMax, yMin, yMax);
}

// The chart's grid, axes, ticks and labels.
void Axes(const char* yOptions, const char* xLabel, const char* yLabel, const std::string& title) {
    plcol0(GRID);
    plwidth(0.5);
    plbox("g", 0, 0, "g", 0, 0);
    plcol0(INK);
    plwidth(1);
    plbox("bcnst", 0, 0, yOptions, 0, 0);
    pllab(xLabel, yLabel, title.c_str());
}

// Above the chart, under its title, so that it never hides a line.
void Legend(const char* first, PLINT firstColour, const char* second, PLINT secondColour) {
    plcol0(firstColour);
    plmtex("t", 0.6, 0, 0, first);
    plcol0(secondColour);
    plmtex("t", 0.6, 1, 1, second);
    plcol0(INK);
}

}  // namespace

double EconomyPlots::Log10(const BigInteger& amount) {
    if (amount < BigInteger(1)) return 0;
    const std::string digits = amount.ToString();
    // The leading digits carry all a chart can show; the count of the rest is the exponent.
    const size_t lead = std::min<size_t>(digits.size(), 15);
    return std::log10(std::stod(digits.substr(0, lead))) + static_cast<double>(digits.size() - lead);
}

void EconomyPlots::Series::Add(const MinuteRecord& row) {
    const double hour = static_cast<double>(row.minute + 1) / 60;
    while (static_cast<int32_t>(tunnelHours.size()) < row.tunnels) tunnelHours.push_back(hour);
    if (row.playing) {
        const double start = static_cast<double>(row.minute) / 60;
        if (!sessions.empty() && sessions.back().second >= start) {
            sessions.back().second = hour;
        } else {
            sessions.emplace_back(start, hour);
        }
    }
    const auto reached = RunSummary::Reached(row);
    for (size_t i = 0; i < milestones.size(); ++i) {
        if (reached[i] && !milestones[i]) milestones[i] = hour;
    }
    if (row.minute % _stride != 0) return;
    if (hours.size() == MAX_POINTS) {
        // Every other point goes, and from now on every other row of those kept so far.
        for (std::vector<double>* line : {&hours, &money, &income, &level}) {
            for (size_t i = 0; i < MAX_POINTS / 2; ++i) (*line)[i] = (*line)[2 * i];
            line->resize(MAX_POINTS / 2);
        }
        _stride *= 2;
        if (row.minute % _stride != 0) return;
    }
    hours.push_back(hour);
    money.push_back(std::max(LOG_FLOOR, Log10(row.money)));
    income.push_back(row.incomePerSecondValue > 0 ? std::max(LOG_FLOOR, std::log10(row.incomePerSecondValue))
                                                  : LOG_FLOOR);
    level.push_back(row.level);
}

namespace {

// The chart's stretches of play, shaded behind everything else.
void ShadeSessions(const EconomyPlots::Series& series, PLFLT yMin, PLFLT yMax) {
    plcol0(SESSION);
    for (const auto& [from, to] : series.sessions) {
        PLFLT x[4] = {from, to, to, from};
        PLFLT y[4] = {yMin, yMin, yMax, yMax};
        plfill(4, x, y);
    }
    plcol0(INK);
}

// A dotted upright line at each milestone the run reached, its mark beside the top; marks that
// would touch stand one under the other.
void MarkMilestones(const EconomyPlots::Series& series, PLFLT xMax, PLFLT yMin, PLFLT yMax) {
    plcol0(MILESTONE);
    pllsty(3);
    plschr(0, 0.7);
    for (size_t i = 0; i < series.milestones.size(); ++i) {
        if (!series.milestones[i]) continue;
        const PLFLT x[2] = {*series.milestones[i], *series.milestones[i]};
        const PLFLT y[2] = {yMin, yMax};
        plline(2, x, y);
        size_t together = 0;
        for (size_t j = 0; j < i; ++j) {
            together += series.milestones[j] && std::abs(*series.milestones[j] - x[0]) < xMax * 0.06;
        }
        plptex(x[0], yMax - (yMax - yMin) * (0.05 + 0.06 * static_cast<double>(together)), 1, 0, -0.1,
               MILESTONE_MARKS[i]);
    }
    plschr(0, 1.0);
    pllsty(1);
    plcol0(INK);
}

void Line(const std::vector<double>& hours, const std::vector<double>& values, PLINT colour) {
    plwidth(2);
    plcol0(colour);
    plline(static_cast<PLINT>(hours.size()), hours.data(), values.data());
    plwidth(1);
    plcol0(INK);
}

}  // namespace

bool EconomyPlots::Draw(const std::vector<Run>& runs, const Caption& caption, const std::string& path,
                        std::string& error) {
    if (runs.empty()) {
        error = "there is no run to draw";
        return false;
    }
    // PLplot ends the process on a file it cannot open; find that out first.
    if (!std::ofstream(path)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    double hoursMax = 1, moneyMax = 1, incomeMax = 1, levelMax = 2, tunnelsMax = 2, tunnelHoursMax = 1;
    for (const Run& run : runs) {
        for (const Series* s : {run.series, run.compared}) {
            if (!s) continue;
            hoursMax = Top(s->hours, hoursMax);
            moneyMax = Top(s->money, moneyMax);
            incomeMax = Top(s->income, incomeMax);
            levelMax = Top(s->level, levelMax);
            tunnelsMax = std::max<double>(tunnelsMax, static_cast<double>(s->tunnelHours.size()));
            tunnelHoursMax = Top(s->tunnelHours, tunnelHoursMax);
        }
    }
    const PLINT columns = static_cast<PLINT>(runs.size());
    char geometry[64];
    std::snprintf(geometry, sizeof geometry, "%dx%d", PAGE_WIDTH_PER_RUN * columns, PAGE_HEIGHT);

    plsdev("pngcairo");
    plsfnam(path.c_str());
    plsetopt("geometry", geometry);
    plscolbg(255, 255, 255);
    plscol0(INK, 40, 30, 20);
    plscol0(MONEY, 214, 150, 20);
    plscol0(INCOME, 40, 150, 70);
    plscol0(LEVEL, 90, 90, 200);
    plscol0(TUNNELS, 184, 80, 50);
    plscol0(GRID, 225, 220, 212);
    plscol0(SESSION, 236, 240, 250);
    plscol0(MILESTONE, 120, 110, 100);
    plscol0(COMPARED, 170, 40, 150);
    plssub(columns, ROWS);
    plinit();
    plschr(0, 1.0);

    // With a comparison, each chart says which line is which; the first line takes the chart's
    // colour, the compared one the same colour for every chart.
    const auto legend = [&](const Run& run, PLINT colour) {
        if (run.compared)
            Legend(caption.seriesLabel.c_str(), colour, caption.comparedLabel.c_str(), COMPARED);
    };
    // Past seven decades a label every decade crowds a log axis: every other one.
    const auto logAxes = [](double top, const char* yLabel, const std::string& title) {
        const bool many = std::ceil(top) - LOG_FLOOR > 7;
        plslabelfunc(many ? EveryOtherDecade : nullptr, nullptr);
        Axes(many ? "bcnstlvo" : "bcnstlv", "hours", yLabel, title);
        plslabelfunc(nullptr, nullptr);
    };
    // A chart of one line a run against time, on a log scale, with the sessions and milestones.
    const auto logChart = [&](const Run& run, double max, const char* yLabel, const std::string& title,
                              std::vector<double> Series::*line, PLINT colour) {
        const double top = std::ceil(max) + 0.5;
        Window(hoursMax, LOG_FLOOR, top);
        ShadeSessions(*run.series, LOG_FLOOR, top);
        logAxes(top, yLabel, run.name + ": " + title);
        MarkMilestones(*run.series, hoursMax, LOG_FLOOR, top);
        Line(run.series->hours, run.series->*line, colour);
        if (run.compared) Line(run.compared->hours, run.compared->*line, COMPARED);
        legend(run, colour);
    };
    // Subpages run along the first row, then the next: one chart kind per row, one run a column.
    for (const Run& run : runs) {
        logChart(run, moneyMax, "money", "money", &Series::money, MONEY);
        plschr(0, 0.7);
        plmtex("t", 4.2, 0.5, 0.5, caption.text.c_str());
        plschr(0, 1.0);
    }
    for (const Run& run : runs)
        logChart(run, incomeMax, "per second", "income per second", &Series::income, INCOME);
    for (const Run& run : runs) {
        const double top = std::ceil(levelMax * 1.1);
        Window(hoursMax, 0, top);
        ShadeSessions(*run.series, 0, top);
        Axes("bcnstv", "hours", "level", run.name + ": level");
        MarkMilestones(*run.series, hoursMax, 0, top);
        Line(run.series->hours, run.series->level, LEVEL);
        if (run.compared) Line(run.compared->hours, run.compared->level, COMPARED);
        if (run.compared) {
            legend(run, LEVEL);
        } else {
            plcol0(MILESTONE);
            plmtex("t", 0.6, 1, 1, "shaded: the game open");
            plcol0(INK);
        }
    }
    for (const Run& run : runs) {
        Window(tunnelsMax + 1, 0, tunnelHoursMax * 1.1);
        Axes("bcnstv", "tunnel", "hours to open", run.name + ": time to each tunnel");
        for (const auto& [series, colour] :
             {std::pair{run.series, TUNNELS}, std::pair{run.compared, COMPARED}}) {
            if (!series) continue;
            const std::vector<PLFLT> numbers = TunnelNumbers(*series);
            Line(numbers, series->tunnelHours, colour);
            plcol0(colour);
            plpoin(static_cast<PLINT>(numbers.size()), numbers.data(), series->tunnelHours.data(), 17);
            plcol0(INK);
        }
        legend(run, TUNNELS);
    }
    plend();
    return true;
}

}  // namespace game
