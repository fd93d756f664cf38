#pragma once

#include <functional>
#include <optional>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/foundation/panel.h"
#include "game/foundation/singleton.h"

namespace engine {
class Object;
}

namespace game {

// Slides a newly opened panel's frame and content together into their resting place, in a
// straight line at constant speed and in real time, so super speed does not rush it.
class PanelAnimation : public Singleton<PanelAnimation> {
public:
    // Travel of a sideways slide in canvas units; a slide from below travels half of it.
    float distance = 1200;
    // Progress per second of real time: a slide lasts 1 / speed seconds.
    float speed = 2.3f;

    // Starts with both objects off their place at once. Stops when the panel was closed;
    // `onFinished` is called when the slide ends, also when the panel was closed in its last step.
    engine::Routine Animation(engine::Ref<engine::Object> panelBackground, engine::Ref<engine::Object> panel,
                              std::optional<Direction> direction, std::function<void()> onFinished);
    static bool WasPanelClosed(const engine::Ref<engine::Object>& panel);
};

}  // namespace game
