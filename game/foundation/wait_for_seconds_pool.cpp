#include "game/foundation/wait_for_seconds_pool.h"

#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {

const engine::WaitForSeconds& WaitForSecondsPool::Get(float seconds, bool ignoreTimeScale) {
    static std::unordered_map<float, std::unique_ptr<engine::WaitForSeconds>> pool;
    if (ignoreTimeScale) seconds *= engine::Time::timeScale();
    // A duration made from damaged data must neither grow the table nor spin its routine.
    if (!std::isfinite(seconds) || seconds < 0) {
        engine::Log::Error("A wait of " + std::to_string(seconds) +
                           " seconds was asked for; it lasts 0 seconds.");
        seconds = 0;
    }
    auto& wait = pool[seconds];
    if (!wait) wait = std::make_unique<engine::WaitForSeconds>(seconds);
    return *wait;
}

}  // namespace game
