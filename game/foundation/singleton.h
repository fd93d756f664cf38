#pragma once

#include <mutex>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_name.h"

namespace game {

// Base of every manager: one instance, found in the loaded scene or made on first use, reached
// through Instance(). A destroyed instance counts as none, so after a scene change the lookup runs
// again.
template <class T>
class Singleton : public engine::Component {
public:
    static T& Instance();
    static void Initialize() { (void)Instance(); }
    // The live instance, or null; never looks for or makes one.
    static T* InstanceIfAlive() { return _instance.Get(); }

private:
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }
    static inline engine::Ref<T> _instance;
};

template <class T>
T& Singleton<T>::Instance() {
    std::lock_guard guard(Lock());
    if (_instance) return *_instance;

    const auto found = engine::Runtime::FindObjectsOfType<T>();
    _instance = found.empty() ? nullptr : found.front();
    if (found.size() > 1) {
        engine::Log::Error("[Singleton] Something went wrong - there should always be only one singleton.");
    } else if (found.empty()) {
        // The instance is known before it wakes, so an Awake that asks for it gets this one.
        engine::Runtime::DeferActivation defer;
        engine::Object* object = engine::Object::Create("[Singleton] " + engine::TypeName<T>());
        _instance = object->AddComponent<T>();
        engine::SceneManager::DontDestroyOnLoad(object);
    } else {
        engine::Log::Info("[Singleton] Using instance already created: " + found.front()->object().name());
    }
    return *_instance.Get();
}

}  // namespace game
