#include "app/simulator.h"

#include "game/simulation/simulate_command.h"

namespace app {

int RunSimulator(int argc, char** argv) {
    return game::SimulateCommand::Run(argc, argv);
}

}  // namespace app
