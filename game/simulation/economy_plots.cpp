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

constexpr PLINT PAGE_WIDTH_PER_RUN = 640;
constexpr PLINT PAGE_HEIGHT = 1200;
constexpr int ROWS = 3;
// The log axis starts at a tenth: a first drill earns a third of a coin a second. Nothing (no
// money, no drill) sits on the floor.
constexpr double LOG_FLOOR = -1;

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

// The frame of one chart: axes, ticks, grid and labels in the chart's own coordinates.
void Frame(PLFLT xMax, PLFLT yMin, PLFLT yMax, const char* yOptions, const char* xLabel, const char* yLabel,
           const std::string& title) {
    pladv(0);
    plvpor(0.17, 0.95, 0.19, 0.84);
    plwind(0, xMax, yMin, yMax);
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

bool EconomyPlots::Draw(const std::vector<Run>& runs, const std::string& path, std::string& error) {
    if (runs.empty()) {
        error = "there is no run to draw";
        return false;
    }
    // PLplot ends the process on a file it cannot open; find that out first.
    if (!std::ofstream(path)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    double hoursMax = 1, moneyMax = 1, levelMax = 2, tunnelsMax = 2, tunnelHoursMax = 1;
    for (const Run& run : runs) {
        const Series& s = *run.series;
        hoursMax = Top(s.hours, hoursMax);
        moneyMax = std::max(Top(s.money, moneyMax), Top(s.income, moneyMax));
        levelMax = Top(s.level, levelMax);
        tunnelsMax = std::max<double>(tunnelsMax, static_cast<double>(s.tunnelHours.size()));
        tunnelHoursMax = Top(s.tunnelHours, tunnelHoursMax);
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
    plssub(columns, ROWS);
    plinit();
    plschr(0, 1.0);

    // Subpages run along the first row, then the next: one chart kind per row, one run a column.
    for (size_t i = 0; i < runs.size(); ++i) {
        const Series& s = *runs[i].series;
        // Past seven decades a label every decade crowds the axis: every other one.
        const bool many = std::ceil(moneyMax) - LOG_FLOOR > 7;
        plslabelfunc(many ? EveryOtherDecade : nullptr, nullptr);
        Frame(hoursMax, LOG_FLOOR, std::ceil(moneyMax) + 0.5, many ? "bcnstlvo" : "bcnstlv", "hours",
              "amount", runs[i].name + ": money and income");
        plslabelfunc(nullptr, nullptr);
        plwidth(2);
        plcol0(MONEY);
        plline(static_cast<PLINT>(s.hours.size()), s.hours.data(), s.money.data());
        plcol0(INCOME);
        plline(static_cast<PLINT>(s.hours.size()), s.hours.data(), s.income.data());
        plwidth(1);
        Legend("money", MONEY, "income per second", INCOME);
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const Series& s = *runs[i].series;
        Frame(hoursMax, 0, std::ceil(levelMax * 1.1), "bcnstv", "hours", "level", runs[i].name + ": level");
        plwidth(2);
        plcol0(LEVEL);
        plline(static_cast<PLINT>(s.hours.size()), s.hours.data(), s.level.data());
        plwidth(1);
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const Series& s = *runs[i].series;
        Frame(tunnelsMax + 1, 0, tunnelHoursMax * 1.1, "bcnstv", "tunnel", "hours to open",
              runs[i].name + ": time to each tunnel");
        plwidth(2);
        plcol0(TUNNELS);
        const std::vector<PLFLT> numbers = TunnelNumbers(s);
        plline(static_cast<PLINT>(numbers.size()), numbers.data(), s.tunnelHours.data());
        plpoin(static_cast<PLINT>(numbers.size()), numbers.data(), s.tunnelHours.data(), 17);
        plwidth(1);
    }
    plend();
    return true;
}

}  // namespace game
