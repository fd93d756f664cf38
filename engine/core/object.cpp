#include "engine/core/object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace engine {

Object::Object(std::string name, int sceneIndex, uint64_t serial)
    : name_(std::move(name)),
      transform_(std::make_unique<Transform>()),
      sceneIndex_(sceneIndex),
      serial_(serial) {
    transform_->object_ = this;
}

Object::~Object() = default;

Object* Object::Create(std::string name, Object* parent) {
    auto object = std::unique_ptr<Object>(
        new Object(std::move(name), SceneManager::activeSceneIndex(), Runtime::NextSerial()));
    if (parent && !parent->alive()) throw DestroyedObjectError();
    Object* raw = Runtime::AdoptObject(std::move(object));
    if (parent) {
        raw->parent_ = parent;
        raw->sceneIndex_ = parent->sceneIndex_;
        parent->children_.push_back(raw);
    }
    return raw;
}

void Object::Destroy(Object* object) {
    if (object) Runtime::DestroyNow(object);
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (!o->activeSelf_ || !o->alive()) return false;
    }
    return true;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active || !alive()) return;
    activeSelf_ = active;
    Runtime::RefreshActivation(this);
}

void Object::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    if (!alive() || (parent && !parent->alive())) throw DestroyedObjectError();
    for (const Object* o = parent; o; o = o->parent_) {
        if (o == this)
            throw std::logic_error("An object cannot become a child of itself or of its descendants.");
    }
    const Vector3 world = transform_->position();
    DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        sceneIndex_ = parent->sceneIndex_;
    }
    if (worldPositionStays) transform_->SetPosition(world);
    Runtime::RefreshActivation(this);
}

size_t Object::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Object::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(SiblingIndex()));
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
    for (Object* child : children_) {
        if (!child->alive()) continue;
        if (child->name_ == name) return child;
        if (Object* found = child->Find(name)) return found;
    }
    return nullptr;
}

void Object::SetTransform(std::unique_ptr<Transform> transform) {
    transform->object_ = this;
    transform->localPosition_ = transform_->localPosition_;
    transform->localScale_ = transform_->localScale_;
    transform->localRotation_ = transform_->localRotation_;
    transform_ = std::move(transform);
}

Component* Object::AttachComponent(std::unique_ptr<Component> component) {
    if (!alive()) throw DestroyedObjectError();
    Component* raw = component.get();
    raw->object_ = this;
    components_.push_back(std::move(component));
    Runtime::RegisterComponent(raw);
    if (activeInHierarchy()) Runtime::RefreshActivation(this);
    return raw;
}

void Object::MarkDead() {
    token_->alive = false;
    for (auto& c : components_) c->token_->alive = false;
    for (Object* child : children_) child->MarkDead();
}

Object* Object::CloneTree(const Object& original, Object* parent, CloneMap& map) {
    Object* copy = Create(original.name_, parent);
    copy->activeSelf_ = original.activeSelf_;
    // The copy takes the original's transform whole (kind and values), unlike SetTransform, which
    // keeps the receiving object's values.
    copy->transform_ = original.transform_->Clone();
    copy->transform_->object_ = copy;
    map.pairs_.emplace_back(&original, copy);
    for (const auto& c : original.components_) {
        if (!c->alive()) continue;
        std::unique_ptr<Component> cloned = c->Clone();
        cloned->enabled_ = c->enabled_;
        Component* attached = copy->AttachComponent(std::move(cloned));
        map.pairs_.emplace_back(static_cast<const Component*>(c.get()), attached);
    }
    for (const Object* child : original.children_) {
        if (child->alive()) CloneTree(*child, copy, map);
    }
    return copy;
}

Object* Object::Instantiate(const Object& original, Object* parent) {
    CloneMap map;
    Object* copy;
    {
        Runtime::DeferActivation defer;
        copy = CloneTree(original, parent, map);
        auto remap = [&map](Object* o, auto&& self) -> void {
            for (auto& c : o->components_) c->RemapReferences(map);
            for (Object* child : o->children_) self(child, self);
        };
        remap(copy, remap);
        Runtime::RefreshActivation(copy);
    }
    return copy;
}

void* CloneMap::Lookup(const void* original) const {
    for (const auto& [from, to] : pairs_) {
        if (from == original) return to;
    }
    return nullptr;
}

}  // namespace engine
