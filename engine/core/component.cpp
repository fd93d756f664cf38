/*
 * Forwards a component's queries to the object it is attached to, and its routine and destruction
 * requests to Runtime. transform() and name() dereference _object, which is null until
 * Object::AttachComponent sets it, so both need an attached component.
 */
#include "engine/core/component.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return _object->transform();
}

const std::string& Component::name() const {
    return _object->name();
}

bool Component::isActiveAndEnabled() const {
    return alive() && _enabled && _object->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The new flag is already stored, so a component on an inactive object remembers it although
    // no hook runs now.
    if (!alive() || !_object->activeInHierarchy()) return;
    if (!enabled && _onEnableCalled) {
        // Cleared before the hook, so code re-entered from OnDisable finds the flag already down.
        _onEnableCalled = false;
        Runtime::Guard([this] { OnDisable(); });
    } else if (enabled) {
        Runtime::RefreshActivation(_object);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Runtime::StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) Runtime::StopRoutine(this, handle);
}

void Component::StopAllRoutines() {
    Runtime::StopRoutinesOf(this);
}

std::unique_ptr<Component> Component::Clone() const {
    // typeid of *this gives the dynamic type, so the message names the derived class without an
    // override.
    throw std::logic_error(std::string("Component cannot be copied: ") + typeid(*this).name());
}

void Destroy(Component* component) {
    if (component) Runtime::DestroyComponent(component);
}

}  // namespace engine
