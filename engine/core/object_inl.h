#pragma once

// Template members of Object, kept apart so object.h reads as an interface.

#include "engine/core/component.h"
#include "engine/core/component_cast.h"

namespace engine {

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    // Throws on a destroyed object, in which case the new component is freed again; raw is taken
    // earlier because the move empties the pointer.
    AttachComponent(std::move(component));
    return raw;
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : _components) {
        if (!c->alive()) continue;
        if (auto* found = ComponentCast<T>(c.get())) return found;
    }
    return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search of its whole branch, since its descendants cannot be
    // active in the hierarchy either.
    if (!alive() || (!includeInactive && !activeInHierarchy())) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Object* child : _children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    auto visit = [&](const Object& o, auto&& self) -> void {
        if (!o.alive() || (!includeInactive && !o.activeInHierarchy())) return;
        for (const auto& c : o._components) {
            if (!c->alive()) continue;
            if (auto* found = ComponentCast<T>(c.get())) result.push_back(found);
        }
        for (Object* child : o._children) self(*child, self);
    };
    visit(*this, visit);
    return result;
}

}  // namespace engine
