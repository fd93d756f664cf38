#pragma once

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/runtime.h"
#include "game/foundation/event_manager.h"

namespace game {

// A notification that one component offers its subscribers (the banner-loaded height of Ads, for
// example), apart from the event bus. Subscribers are components' operations: one whose owner was
// destroyed is no longer told, and subscribing or unsubscribing while being told takes effect
// from the next time.
template <class... Args>
class Notification {
public:
    void Subscribe(const EventListener<Args...>& listener) { listeners_.push_back(listener); }

    void Unsubscribe(const EventListener<Args...>& listener) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [&](const EventListener<Args...>& l) { return l.alive() && l == listener; });
        if (it != listeners_.end()) listeners_.erase(it);
    }

    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const EventListener<Args...>& l) { return !l.alive(); });
        const std::vector<EventListener<Args...>> listeners = listeners_;
        for (const auto& listener : listeners) {
            if (!listener.alive()) continue;
            // One failing subscriber must not keep the others from hearing it.
            try {
                listener(args...);
            } catch (...) {
                engine::Runtime::ReportError("notification listener", std::current_exception());
            }
        }
    }

private:
    std::vector<EventListener<Args...>> listeners_;
};

}  // namespace game
