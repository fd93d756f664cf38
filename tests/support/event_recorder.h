#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/foundation/event_manager.h"

namespace game::testing {

// Hears one event of the bus, counts it and runs `onHeard` at that moment, so a test can look at
// what was in place while the event was raised.
class EventRecorder : public engine::Component {
public:
    int heard = 0;
    std::function<void()> onHeard;

    static EventRecorder* Listen(const std::string& eventName, std::function<void()> onHeard = {}) {
        auto* recorder = engine::Object::Create("Recorder of " + eventName)->AddComponent<EventRecorder>();
        recorder->onHeard = std::move(onHeard);
        EventManager::AddListener(eventName, Listener::Of(recorder, &EventRecorder::Hear));
        return recorder;
    }

    void Hear() {
        ++heard;
        if (onHeard) onHeard();
    }
};

}  // namespace game::testing
