#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

// Listeners of a widget's event (a button's click, a slider's change). A listener bound to a
// component method is called only while that component lives, and follows a copy of the widget:
// in a copied tree it calls the copy of its component. A plain function stays with the widget it
// was added to, since what it captured is unknown.
template <class... Args>
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent& other) {
        for (const auto& listener : other._listeners) {
            if (listener.bound) _listeners.push_back(listener);
        }
    }
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) *this = UiEvent(other);
        return *this;
    }
    UiEvent(UiEvent&&) = default;
    UiEvent& operator=(UiEvent&&) = default;

    void AddListener(std::function<void(Args...)> call) {
        _listeners.push_back(
            {false, nullptr, [call = std::move(call)](Component*, Args... args) { call(args...); }});
    }
    template <class T>
    void AddListener(T* target, void (T::*method)(Args...)) {
        _listeners.push_back({true, Ref<Component>(target), [method](Component* c, Args... args) {
                                  (static_cast<T*>(c)->*method)(args...);
                              }});
    }
    void RemoveAllListeners() { _listeners.clear(); }

    void Invoke(Args... args) const {
        // A listener may add or remove listeners; this call reaches the ones there were.
        const auto listeners = _listeners;
        for (const auto& listener : listeners) {
            if (listener.bound && !listener.target) continue;
            listener.call(listener.target.Get(), args...);
        }
    }

    void RemapReferences(const CloneMap& map) {
        for (auto& listener : _listeners) {
            if (listener.bound) map.Remap(listener.target);
        }
    }

private:
    struct Listener {
        bool bound;
        Ref<Component> target;
        std::function<void(Component*, Args...)> call;
    };
    std::vector<Listener> _listeners;
};

}  // namespace engine
