#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class CloneMap;

// A scene object: a name, an active flag, a parent with ordered children (child order is draw
// order for UI), a transform and components. Objects are owned by the runtime; Destroy makes one
// dead at once and frees it at the end of the frame.
class Object {
public:
    // Creates an object in the scene being built or played, under `parent` when given.
    static Object* Create(std::string name, Object* parent = nullptr);
    // Deep copy of `original` and its children and components under `parent`. References between
    // the copied components are remapped to the copies (Component::RemapReferences).
    static Object* Instantiate(const Object& original, Object* parent = nullptr);
    static void Destroy(Object* object);

    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool alive() const { return _token->alive; }
    const LifeToken& Token() const { return _token; }

    Object* parent() const { return _parent; }
    // Re-parenting keeps the local position unless `worldPositionStays`. The object goes last
    // among its new siblings.
    void SetParent(Object* parent, bool worldPositionStays = false);
    const std::vector<Object*>& children() const { return _children; }
    size_t ChildCount() const { return _children.size(); }
    Object* GetChild(size_t index) const { return _children.at(index); }
    size_t SiblingIndex() const;
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(size_t index);
    // First descendant (depth first, in child order) with this name, or null.
    Object* Find(const std::string& name) const;

    Transform& transform() const { return *_transform; }
    // Swaps in another kind of transform (a RectTransform for UI); the local values are kept.
    void SetTransform(std::unique_ptr<Transform> transform);
    template <class T>
    T* transformAs() const {
        if constexpr (std::is_same_v<T, RectTransform>) {
            return _transform ? _transform->AsRect() : nullptr;
        } else {
            return dynamic_cast<T*>(_transform.get());
        }
    }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Adds a component made by the caller, for code that knows its type only as Component.
    Component* AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Which scene the object belongs to; objects kept across scene loads have -1.
    int sceneIndex() const { return _sceneIndex; }
    // Sequence number of creation, the order in which the runtime visits objects.
    uint64_t serial() const { return _serial; }

private:
    friend class Runtime;
    friend class Component;
    friend class CloneMap;
    friend class SceneManager;
    Object(std::string name, int sceneIndex, uint64_t serial);

    void DetachFromParent();
    void MarkDead();
    static Object* CloneTree(const Object& original, Object* parent, CloneMap& map);

    std::string _name;
    bool _activeSelf = true;
    Object* _parent = nullptr;
    std::vector<Object*> _children;
    std::unique_ptr<Transform> _transform;
    std::vector<std::unique_ptr<Component>> _components;
    LifeToken _token = std::make_shared<LifeFlag>();
    int _sceneIndex;
    uint64_t _serial;
};

}  // namespace engine

#include "engine/core/object_inl.h"
