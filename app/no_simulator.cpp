#include <iostream>

#include "app/simulator.h"

namespace app {

// The browser build leaves the simulator out: it is a tool for the desktop.
int RunSimulator(int, char**) {
    std::cerr << "stratum: the economy simulator is not part of the browser build; run it on the desktop\n";
    return 2;
}

}  // namespace app
