#include "game/foundation/singleton.h"

#include <mutex>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_name.h"

namespace game {

MissingSingletonError::MissingSingletonError(const std::string& typeName)
    : std::logic_error("[Singleton] There is no " + typeName + " in the loaded scenes.") {}

engine::Component& FindSingleton(engine::Ref<engine::Component>& instance, const SingletonType& type) {
    // One lock for every manager type; the lookups happen on the main thread and never nest.
    static std::mutex lock;
    std::lock_guard guard(lock);
    if (instance) return *instance;

    std::vector<engine::Component*> found;
    for (engine::Component* component : engine::Runtime::FindObjectsOfType<engine::Component>()) {
        if (type.isInstance(*component)) found.push_back(component);
    }
    if (found.empty()) throw MissingSingletonError(engine::UnqualifiedTypeName(type.type));
    instance = found.front();
    if (found.size() > 1) {
        engine::Log::Error("[Singleton] Something went wrong - there should always be only one singleton.");
    } else {
        engine::Log::Info("[Singleton] Using instance already created: " + found.front()->object().name());
    }
    return *instance.Get();
}

}  // namespace game
