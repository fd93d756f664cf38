#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

// Shared between an object (or component) and every handle to it: the handles see the death at
// once, while the memory itself is freed later.
struct LifeFlag {
    bool alive = true;
};
using LifeToken = std::shared_ptr<LifeFlag>;

class DestroyedObjectError : public std::logic_error {
public:
    DestroyedObjectError() : std::logic_error("The object you are trying to access has been destroyed.") {}
};

// A weak handle to an object or component. False once its target was destroyed, so anything that
// can die (tunnels, blocks, widgets of a panel) is held through a Ref, never a raw pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target) {
        if (target) _flag = target->Token();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _ptr(other.Unchecked()), _flag(other.Flag()) {}

    explicit operator bool() const { return _flag && _flag->alive; }
    T* Get() const { return *this ? _ptr : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    // Identity comparison; a dead handle equals nullptr, as "no object".
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return !*this; }
    bool operator==(const T* other) const { return Get() == other; }

    // The pointer whatever its liveness: only for bookkeeping (maps of originals to copies).
    T* Unchecked() const { return _ptr; }
    const LifeToken& Flag() const { return _flag; }

private:
    T* Checked() const {
        if (!*this) throw DestroyedObjectError();
        return _ptr;
    }

    T* _ptr = nullptr;
    LifeToken _flag;
};

}  // namespace engine
