#include "game/foundation/object_pool.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game {

// Filled when the scene wakes, so that effects spawned during the start-up chain find their copies
// whatever the order of the scene's Start calls.
void ObjectPool::Awake() {
    for (const Pool& pool : pools) {
        dictionary[pool.type];
        for (int i = 0; i < pool.size; ++i) PushNewCopy(pool.type);
    }
}

void ObjectPool::PushNewCopy(PoolType type) {
    auto pool = std::find_if(pools.begin(), pools.end(), [type](const Pool& p) { return p.type == type; });
    if (pool == pools.end() || !pool->template_) {
        throw std::logic_error("No pool is configured for pool type " +
                               std::to_string(static_cast<int>(type)) + ".");
    }
    engine::Object* copy = engine::Object::Instantiate(*pool->template_, &object());
    copy->SetActive(false);
    dictionary[type].emplace_back(copy);
}

engine::Object* ObjectPool::SpawnFromPool(PoolType type) {
    auto& stack = dictionary[type];
    // A pooled copy that something destroyed is simply forgotten.
    while (!stack.empty() && !stack.back()) stack.pop_back();
    if (stack.empty()) PushNewCopy(type);
    engine::Object* item = stack.back().Get();
    stack.pop_back();
    item->SetActive(true);
    return item;
}

void ObjectPool::ReturnObject(PoolType type, engine::Object* item) {
    auto& stack = dictionary[type];
    // A copy given back twice would be handed out twice, to two effects at once.
    if (!item || !item->alive() || std::find(stack.begin(), stack.end(), item) != stack.end()) {
        engine::Log::Error("A pooled object was given back twice or after it was destroyed; ignored.");
        return;
    }
    item->SetParent(&object());
    item->SetActive(false);
    stack.emplace_back(item);
}

size_t ObjectPool::StackSize(PoolType type) const {
    auto it = dictionary.find(type);
    return it == dictionary.end() ? 0 : it->second.size();
}

}  // namespace game
