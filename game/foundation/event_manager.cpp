/*
 * Finds events by name, counts them and reports listener exceptions for the bus's templates.
 */
#include "game/foundation/event_manager.h"

#include "engine/core/runtime.h"

namespace game {

EventManager::EventBase* EventManager::GetEvent(std::string_view eventName) {
    auto it = _events.find(eventName);
    return it == _events.end() ? nullptr : it->second.get();
}

// Must be called inside a catch block, where std::current_exception still holds the error.
void EventManager::ReportListenerError() {
    engine::Runtime::ReportError("event listener", std::current_exception());
}

size_t EventManager::EventCount() {
    EventManager* manager = InstanceIfAlive();
    return manager ? manager->_events.size() : 0;
}

}  // namespace game
