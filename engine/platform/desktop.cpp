#include "engine/platform/platform.h"

namespace engine {

int Platform::RunFrames(const Frame& frame, const std::function<int()>& finish) {
    return RunFramesInTurn(frame, finish);
}

void Platform::PersistDataFolder() {}

}  // namespace engine
