#include "game/foundation/event_manager.h"

namespace game {

EventManager::EventBase* EventManager::GetEvent(std::string_view eventName) {
    auto it = _events.find(eventName);
    return it == _events.end() ? nullptr : it->second.get();
}

size_t EventManager::EventCount() {
    EventManager* manager = InstanceIfAlive();
    return manager ? manager->_events.size() : 0;
}

}  // namespace game
