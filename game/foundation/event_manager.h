#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/type_name.h"
#include "game/foundation/event_listener.h"
#include "game/foundation/notification.h"
#include "game/foundation/singleton.h"

namespace game {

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
    struct EventBase {
        virtual ~EventBase() = default;
        virtual std::type_index Kind() const = 0;
        virtual std::string KindName() const = 0;
    };

    template <class... Args>
    struct Event : EventBase {
        Notification<Args...> listeners{"event listener"};

        std::type_index Kind() const override { return typeid(Event); }
        std::string KindName() const override;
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
        event->listeners.Subscribe(listener);
        return;
    }
    auto event = std::make_unique<Event<Args...>>();
    event->listeners.Subscribe(listener);
    manager._events.emplace(std::string(eventName), std::move(event));
}

template <class... Args>
void EventManager::RemoveListener(std::string_view eventName, const EventListener<Args...>& listener) {
    if (auto* event = EventOfRightType<Args...>(eventName, InstanceIfAlive()))
        event->listeners.Unsubscribe(listener);
}

template <class... Args>
void EventManager::TriggerEvent(std::string_view eventName, Args... args) {
    if (auto* event = EventOfRightType<Args...>(eventName, InstanceIfAlive()))
        event->listeners.Invoke(args...);
}

}  // namespace game
