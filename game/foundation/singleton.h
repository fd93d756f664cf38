#pragma once

#include <memory>
#include <typeinfo>

#include "engine/core/component.h"

namespace game {

// What the lookup needs to know of one manager type, so that it can live in singleton.cpp.
struct SingletonType {
    const std::type_info& type;
    bool (*isInstance)(const engine::Component& component);
    std::unique_ptr<engine::Component> (*make)();
};

// The lookup behind every Singleton<T>::Instance(): the live `instance`, else the one active
// instance in the loaded scenes (logged), else a new one on an object of its own that survives
// scene loads.
engine::Component& FindOrMakeSingleton(engine::Ref<engine::Component>& instance, const SingletonType& type);

// Base of every manager: one instance, found in the loaded scene or made on first use, reached
// through Instance(). A destroyed instance counts as none, so after a scene change the lookup runs
// again.
template <class T>
class Singleton : public engine::Component {
public:
    static T& Instance() { return static_cast<T&>(FindOrMakeSingleton(_instance, TYPE)); }
    static void Initialize() { (void)Instance(); }
    // The live instance, or null; never looks for or makes one.
    static T* InstanceIfAlive() { return static_cast<T*>(_instance.Get()); }

private:
    static inline const SingletonType TYPE{
        typeid(T),
        [](const engine::Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
        []() -> std::unique_ptr<engine::Component> { return std::make_unique<T>(); }};
    static inline engine::Ref<engine::Component> _instance;
};

}  // namespace game
