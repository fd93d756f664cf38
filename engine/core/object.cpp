#include "engine/core/object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace engine {

Object::Object(std::string name, int sceneIndex, uint64_t serial)
    : _name(std::move(name)),
      _transform(std::make_unique<Transform>()),
      _sceneIndex(sceneIndex),
      _serial(serial) {
    _transform->_object = this;
}

Object::~Object() = default;

Object* Object::Create(std::string name, Object* parent) {
    auto object = std::unique_ptr<Object>(
        new Object(std::move(name), SceneManager::activeSceneIndex(), Runtime::NextSerial()));
    if (parent && !parent->alive()) throw DestroyedObjectError();
    Object* raw = Runtime::AdoptObject(std::move(object));
    if (parent) {
        raw->_parent = parent;
        raw->_transform->_parent = parent->_transform.get();
        raw->_sceneIndex = parent->_sceneIndex;
        parent->_children.push_back(raw);
        Transform::CountChange();
    }
    return raw;
}

void Object::Destroy(Object* object) {
    if (object) Runtime::DestroyNow(object);
}

bool Object::activeInHierarchy() const {
    // Walks up to the root: one inactive or dead ancestor is enough to make the object inactive,
    // whatever its own flag says.
    for (const Object* o = this; o; o = o->_parent) {
        if (!o->_activeSelf || !o->alive()) return false;
    }
    return true;
}

void Object::SetActive(bool active) {
    if (_activeSelf == active || !alive()) return;
    _activeSelf = active;
    Runtime::RefreshActivation(this);
}

void Object::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    _parent = nullptr;
    _transform->_parent = nullptr;
    Transform::CountChange();
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    if (!alive() || (parent && !parent->alive())) throw DestroyedObjectError();
    for (const Object* o = parent; o; o = o->_parent) {
        if (o == this)
            throw std::logic_error("An object cannot become a child of itself or of its descendants.");
    }
    const Vector3 world = _transform->position();
    DetachFromParent();
    if (parent) {
        _parent = parent;
        _transform->_parent = parent->_transform.get();
        parent->_children.push_back(this);
        _sceneIndex = parent->_sceneIndex;
        Transform::CountChange();
    }
    if (worldPositionStays) _transform->SetPosition(world);
    Runtime::RefreshActivation(this);
}

size_t Object::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Object::SetSiblingIndex(size_t index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(SiblingIndex()));
    // Clamped after the removal, so the index counts the siblings without this one. With children
    // A, B, C, moving A to 2 leaves B, C and inserts at the end: B, C, A. SIZE_MAX from
    // SetAsLastSibling ends up there too.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Object::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Object::SetAsLastSibling() {
    SetSiblingIndex(SIZE_MAX);
}

Object* Object::Find(const std::string& name) const {
    for (Object* child : _children) {
        // A dead child is skipped together with its whole subtree. The object on which Find was
        // called is not compared itself.
        if (!child->alive()) continue;
        if (child->_name == name) return child;
        if (Object* found = child->Find(name)) return found;
    }
    return nullptr;
}

void Object::SetTransform(std::unique_ptr<Transform> transform) {
    transform->_object = this;
    transform->_localPosition = _transform->_localPosition;
    transform->_localScale = _transform->_localScale;
    transform->_localRotation = _transform->_localRotation;
    transform->_parent = _transform->_parent;
    _transform = std::move(transform);
    for (Object* child : _children) child->_transform->_parent = _transform.get();
    Transform::CountChange();
}

Component* Object::AttachComponent(std::unique_ptr<Component> component) {
    if (!alive()) throw DestroyedObjectError();
    Component* raw = component.get();
    // Set before registration and activation, because the component's accessors and hooks reach
    // the object through this pointer.
    raw->_object = this;
    _components.push_back(std::move(component));
    Runtime::RegisterComponent(raw);
    if (activeInHierarchy()) Runtime::RefreshActivation(this);
    return raw;
}

// Only flips the life flags of the object, its components and all descendants, so every Ref sees
// the death at once. Links and memory stay as they are.
void Object::MarkDead() {
    _token->alive = false;
    for (auto& c : _components) c->_token->alive = false;
    for (Object* child : _children) child->MarkDead();
}

Object* Object::CloneTree(const Object& original, Object* parent, CloneMap& map) {
    Object* copy = Create(original._name, parent);
    copy->_activeSelf = original._activeSelf;
    // The copy takes the original's transform whole (kind and values), unlike SetTransform, which
    // keeps the receiving object's values.
    copy->_transform = original._transform->Clone();
    copy->_transform->_object = copy;
    copy->_transform->_parent = parent ? parent->_transform.get() : nullptr;
    Transform::CountChange();
    map._pairs.emplace_back(&original, copy);
    for (const auto& c : original._components) {
        if (!c->alive()) continue;
        std::unique_ptr<Component> cloned = c->Clone();
        cloned->_enabled = c->_enabled;
        Component* attached = copy->AttachComponent(std::move(cloned));
        map._pairs.emplace_back(static_cast<const Component*>(c.get()), attached);
    }
    for (const Object* child : original._children) {
        if (child->alive()) CloneTree(*child, copy, map);
    }
    return copy;
}

Object* Object::Instantiate(const Object& original, Object* parent) {
    CloneMap map;
    Object* copy;
    {
        // Its scope spans copying, remapping and the final refresh, because AttachComponent
        // already requests activation for components while references may still lead into the
        // original tree.
        Runtime::DeferActivation defer;
        copy = CloneTree(original, parent, map);
        auto remap = [&map](Object* o, auto&& self) -> void {
            for (auto& c : o->_components) c->RemapReferences(map);
            for (Object* child : o->_children) self(child, self);
        };
        // Runs only after the whole tree is copied: an early component may refer to one copied
        // later, whose pair would not exist yet.
        remap(copy, remap);
        Runtime::RefreshActivation(copy);
    }
    return copy;
}

void* CloneMap::Lookup(const void* original) const {
    for (const auto& [from, to] : _pairs) {
        if (from == original) return to;
    }
    // Null means the pointer lies outside the copied tree; CloneMap::Remap then leaves that
    // reference unchanged.
    return nullptr;
}

}  // namespace engine
