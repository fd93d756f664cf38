#pragma once

#include <string>
#include <vector>

#include "game/simulation/economy_log.h"

namespace game {

// The charts of simulated runs, one column per run side by side: money and income per second on
// a log scale against time, the level against time, and the hours it took to open each tunnel.
// Drawn with PLplot into a PNG through its cairo device.
class EconomyPlots {
public:
    struct Run {
        std::string name;
        const EconomyLog* log = nullptr;
    };

    // False, with the reason in `error`, when the file cannot be written.
    static bool Draw(const std::vector<Run>& runs, const std::string& path, std::string& error);

    // log10 of an amount, for a log axis: 0 for amounts below 1.
    static double Log10(const BigInteger& amount);
    // The hours at which each tunnel first stood open, tunnel 1 first.
    static std::vector<double> HoursToTunnels(const EconomyLog& log);
};

}  // namespace game
