#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/component.h"

namespace game {

// What the lookup needs to know of one manager type, so that it can live in singleton.cpp.
struct SingletonType {
    const std::type_info& type;
    bool (*isInstance)(const engine::Component& component);
};

// A manager asked for that no loaded scene holds: the scene that should place it is wired wrong.
class MissingSingletonError : public std::logic_error {
public:
    explicit MissingSingletonError(const std::string& typeName);
};

// The lookup behind every Singleton<T>::Instance(): the live `instance`, else the one active
// instance in the loaded scenes (logged). None there throws MissingSingletonError.
engine::Component& FindSingleton(engine::Ref<engine::Component>& instance, const SingletonType& type);

// Base of every manager: one instance, placed in the scene by its builder and found there,
// reached through Instance(). A destroyed instance counts as none, so after a scene change the
// lookup runs again.
template <class T>
class Singleton : public engine::Component {
public:
    static T& Instance() { return static_cast<T&>(FindSingleton(_instance, TYPE)); }
    static void Initialize() { (void)Instance(); }
    // The live instance, or null; never looks for or makes one.
    static T* InstanceIfAlive() { return static_cast<T*>(_instance.Get()); }

private:
    static inline const SingletonType TYPE{typeid(T), [](const engine::Component& component) {
                                               return dynamic_cast<const T*>(&component) != nullptr;
                                           }};
    static inline engine::Ref<engine::Component> _instance;
};

}  // namespace game
