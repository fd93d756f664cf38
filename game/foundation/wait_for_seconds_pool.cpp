#include "game/foundation/wait_for_seconds_pool.h"

#include <memory>
#include <unordered_map>

#include "engine/core/time.h"

namespace game {

const engine::WaitForSeconds& WaitForSecondsPool::Get(float seconds, bool ignoreTimeScale) {
    static std::unordered_map<float, std::unique_ptr<engine::WaitForSeconds>> pool;
    if (ignoreTimeScale) seconds *= engine::Time::timeScale();
    auto& wait = pool[seconds];
    if (!wait) wait = std::make_unique<engine::WaitForSeconds>(seconds);
    return *wait;
}

}  // namespace game
