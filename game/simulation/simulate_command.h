#pragma once

namespace game {

// `stratum simulate …`: whole games of player profiles played headless on simulated time, written
// as CSV and drawn as charts. Its own command line and --help.
class SimulateCommand {
public:
    // `argv[0]` is "simulate". The exit code: 0, 1 when a file cannot be written, 2 for a bad
    // command line or profile.
    static int Run(int argc, char** argv);
};

}  // namespace game
