#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace game {

// The finger's trail over the mine: while a finger moves or the mouse button is held, `trail`
// stands under it and is shown (its streak follows the sweep); otherwise it is hidden.
class Trail : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::Object> trail;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _cam;
};

}  // namespace game
