#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Object;
class Transform;
class CloneMap;

// Base of every behaviour. Hooks, in the order the runtime calls them: Awake (when the object is
// first active), OnEnable, Start (before the first Update), Update, LateUpdate, OnDisable,
// OnDestroy. Routines started by a component belong to it: they end when it is destroyed or its
// object is deactivated.
class Component {
public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    Object& object() const { return *_object; }
    Transform& transform() const;
    const std::string& name() const;
    bool alive() const { return _token->alive; }
    const LifeToken& Token() const { return _token; }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // A copy for Object::Instantiate; components that live in templates override it (usually
    // through Copyable). The copy is not attached, not awake and owns no routines.
    virtual std::unique_ptr<Component> Clone() const;
    // Called on each copy after a whole tree was copied, to point references that led into the
    // original tree at the copies.
    virtual void RemapReferences(const CloneMap&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Called every frame. Most components do nothing then: the first call of these, which have
    // not been overridden, tells the runtime to leave the component out from then on (so an
    // override never calls them).
    virtual void Update() { _updates = false; }
    virtual void LateUpdate() { _lateUpdates = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application lost focus or was minimised (true), or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;
    // Copies only the derived state: the copy gets its own life, owner and routines.
    Component(const Component& other) : _enabled(other._enabled) {}

private:
    friend class Object;
    friend class Runtime;

    Object* _object = nullptr;
    LifeToken _token = std::make_shared<LifeFlag>();
    bool _enabled = true;
    bool _awakened = false;
    bool _onEnableCalled = false;
    bool _started = false;
    bool _updates = true;
    bool _lateUpdates = true;
    // The ids of its routines still running, in start order.
    std::vector<uint64_t> _routines;
    // The order in which the runtime registered it, which is the order of its frame hooks.
    uint64_t _registration = 0;
};

// Destroys a single component: dead at once, freed at the end of the frame.
void Destroy(Component* component);

// Gives a component a Clone through its copy constructor.
template <class Derived, class Base = Component>
class Copyable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Maps the objects and components of a copied tree to their copies.
class CloneMap {
public:
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* copy = Find(ref.Unchecked())) ref = Ref<T>(copy);
    }
    template <class T>
    T* Find(T* original) const;

private:
    friend class Object;
    std::vector<std::pair<const void*, void*>> _pairs;
    void* Lookup(const void* original) const;
};

template <class T>
T* CloneMap::Find(T* original) const {
    if (!original) return nullptr;
    // Components are registered by their Component address, objects by their Object address.
    if constexpr (std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(static_cast<Component*>(Lookup(static_cast<const Component*>(original))));
    } else {
        return static_cast<T*>(Lookup(static_cast<const Object*>(original)));
    }
}

}  // namespace engine
