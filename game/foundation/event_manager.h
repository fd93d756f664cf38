#pragma once

#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/type_name.h"
#include "game/foundation/singleton.h"

namespace game {

// A listener of an event with arguments Args: a target object and one of its operations. Two
// listeners are equal when both parts are, so a freshly built one removes its twin.
template <class... Args>
class EventListener {
public:
    template <class T>
    static EventListener Of(T* target, void (T::*operation)(Args...)) {
        EventListener listener;
        listener._target = target;
        listener._token = target->Token();
        static_assert(sizeof(operation) <= sizeof(OperationKey), "operation pointer too large");
        std::memcpy(listener._operation.data(), &operation, sizeof(operation));
        listener._call = [target, operation](Args... args) { (target->*operation)(args...); };
        return listener;
    }

    bool operator==(const EventListener& other) const {
        return _target == other._target && _operation == other._operation;
    }
    // False once the target was destroyed: such a listener is never called again.
    bool alive() const { return _token && _token->alive; }
    void operator()(Args... args) const { _call(args...); }

private:
    using OperationKey = std::array<unsigned char, 2 * sizeof(void*)>;
    const void* _target = nullptr;
    engine::LifeToken _token;
    OperationKey _operation{};
    std::function<void(Args...)> _call;
};

using Listener = EventListener<>;

class EventKindError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// String-keyed publish/subscribe bus for the few facts that unrelated components must hear. A
// name is bound to the kind (the argument types) of its first AddListener.
class EventManager : public Singleton<EventManager> {
public:
    template <class... Args>
    static void AddListener(std::string_view eventName, const EventListener<Args...>& listener);
    template <class... Args>
    static void RemoveListener(std::string_view eventName, const EventListener<Args...>& listener);
    template <class... Args>
    static void TriggerEvent(std::string_view eventName, Args... args);

    // How many events exist (names ever listened to), for tests of what raising creates.
    static size_t EventCount();

private:
    // Logs the error of the listener that just threw; the raise goes on.
    static void ReportListenerError();

    struct EventBase {
        virtual ~EventBase() = default;
        virtual std::type_index Kind() const = 0;
        virtual std::string KindName() const = 0;
    };

    template <class... Args>
    struct Event : EventBase {
        // A deque, so that a listener added during a raise leaves the one being called in place.
        std::deque<EventListener<Args...>> listeners;
        std::vector<bool> removed;
        int raising = 0;
        bool dirty = false;

        std::type_index Kind() const override { return typeid(Event); }
        std::string KindName() const override;
        void Compact();
    };

    template <class... Args>
    static Event<Args...>* EventOfRightType(std::string_view eventName, EventManager* manager);
    EventBase* GetEvent(std::string_view eventName);

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<EventBase>, Hash, std::equal_to<>> _events;
};

template <class... Args>
std::string EventManager::Event<Args...>::KindName() const {
    std::string name = "Event(";
    bool first = true;
    ((name += (first ? "" : ", ") + engine::TypeName<Args>(), first = false), ...);
    return name + ")";
}

template <class... Args>
void EventManager::Event<Args...>::Compact() {
    // Removed and dead listeners go once no raise is walking the list.
    size_t kept = 0;
    for (size_t i = 0; i < listeners.size(); ++i) {
        if (removed[i] || !listeners[i].alive()) continue;
        if (kept != i) listeners[kept] = std::move(listeners[i]);
        ++kept;
    }
    listeners.resize(kept);
    removed.assign(kept, false);
    dirty = false;
}

template <class... Args>
EventManager::Event<Args...>* EventManager::EventOfRightType(std::string_view eventName,
                                                             EventManager* manager) {
    if (!manager) return nullptr;
    EventBase* event = manager->GetEvent(eventName);
    if (!event) return nullptr;
    if (event->Kind() != std::type_index(typeid(Event<Args...>))) {
        throw EventKindError("Event '" + std::string(eventName) +
                             "' has different type: " + event->KindName());
    }
    return static_cast<Event<Args...>*>(event);
}

template <class... Args>
void EventManager::AddListener(std::string_view eventName, const EventListener<Args...>& listener) {
    EventManager& manager = Instance();
    if (auto* event = EventOfRightType<Args...>(eventName, &manager)) {
        event->listeners.push_back(listener);
        event->removed.push_back(false);
        return;
    }
    auto event = std::make_unique<Event<Args...>>();
    event->listeners.push_back(listener);
    event->removed.push_back(false);
    manager._events.emplace(std::string(eventName), std::move(event));
}

template <class... Args>
void EventManager::RemoveListener(std::string_view eventName, const EventListener<Args...>& listener) {
    auto* event = EventOfRightType<Args...>(eventName, InstanceIfAlive());
    if (!event) return;
    for (size_t i = 0; i < event->listeners.size(); ++i) {
        // A dead twin may share the address of the live target that asks to be removed.
        if (!event->removed[i] && event->listeners[i].alive() && event->listeners[i] == listener) {
            event->removed[i] = true;
            event->dirty = true;
            break;
        }
    }
    if (event->raising == 0) event->Compact();
}

template <class... Args>
void EventManager::TriggerEvent(std::string_view eventName, Args... args) {
    auto* event = EventOfRightType<Args...>(eventName, InstanceIfAlive());
    if (!event) return;
    ++event->raising;
    // Listeners added during the raise wait for the next one.
    const size_t count = event->listeners.size();
    try {
        for (size_t i = 0; i < count; ++i) {
            if (event->removed[i]) continue;
            if (!event->listeners[i].alive()) {
                event->dirty = true;
                continue;
            }
            // One failing listener must not keep the others, or the save that follows the
            // raise, from running.
            try {
                event->listeners[i](args...);
            } catch (...) {
                ReportListenerError();
            }
        }
    } catch (...) {
        if (--event->raising == 0 && event->dirty) event->Compact();
        throw;
    }
    if (--event->raising == 0 && event->dirty) event->Compact();
}

}  // namespace game
