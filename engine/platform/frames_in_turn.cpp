#include <chrono>
#include <thread>

#include "engine/platform/platform.h"

namespace engine {

int Platform::RunFramesInTurn(const Frame& frame, const std::function<int()>& finish) {
    for (;;) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<double> wait = frame();
        if (!wait) break;
        if (*wait > 0) std::this_thread::sleep_until(start + std::chrono::duration<double>(*wait));
    }
    return finish();
}

}  // namespace engine
