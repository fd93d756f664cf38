#include "game/foundation/wait_for_seconds_pool.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace game {

const engine::WaitForSeconds& WaitForSecondsPool::Get(float seconds, bool ignoreTimeScale) {
    static std::map<std::pair<float, bool>, std::unique_ptr<engine::WaitForSeconds>> pool;
    // A duration made from damaged data must neither grow the table nor spin its routine.
    if (!std::isfinite(seconds) || seconds < 0) {
        engine::Log::Error("A wait of " + std::to_string(seconds) +
                           " seconds was asked for; it lasts 0 seconds.");
        seconds = 0;
    }
    auto& wait = pool[{seconds, ignoreTimeScale}];
    if (!wait) wait = std::make_unique<engine::WaitForSeconds>(seconds, ignoreTimeScale);
    return *wait;
}

}  // namespace game
