#pragma once

namespace app {

// `stratum simulate ...`: the economy simulator, with `argv[0]` being "simulate". Returns the
// process's exit code.
int RunSimulator(int argc, char** argv);

}  // namespace app
