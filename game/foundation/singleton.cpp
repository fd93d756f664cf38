#include "game/foundation/singleton.h"

#include <mutex>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_name.h"

namespace game {

engine::Component& FindOrMakeSingleton(engine::Ref<engine::Component>& instance, const SingletonType& type) {
    // One lock for every manager type: the lookups happen on the main thread, and a lookup may
    // reach another one (an Awake asking for a second manager), hence recursive.
    static std::recursive_mutex lock;
    std::lock_guard guard(lock);
    if (instance) return *instance;

    std::vector<engine::Component*> found;
    for (engine::Component* component : engine::Runtime::FindObjectsOfType<engine::Component>()) {
        if (type.isInstance(*component)) found.push_back(component);
    }
    instance = found.empty() ? nullptr : found.front();
    if (found.size() > 1) {
        engine::Log::Error("[Singleton] Something went wrong - there should always be only one singleton.");
    } else if (found.empty()) {
        // The instance is known before it wakes, so an Awake that asks for it gets this one.
        engine::Runtime::DeferActivation defer;
        engine::Object* object =
            engine::Object::Create("[Singleton] " + engine::UnqualifiedTypeName(type.type));
        instance = object->AttachComponent(type.make());
        engine::SceneManager::DontDestroyOnLoad(object);
    } else {
        engine::Log::Info("[Singleton] Using instance already created: " + found.front()->object().name());
    }
    return *instance.Get();
}

}  // namespace game
