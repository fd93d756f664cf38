#include "game/ui/trail.h"

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/world/camera.h"

namespace game {

void Trail::Start() {
    _cam = engine::Camera::main();
}

void Trail::Update() {
    if (!trail) return;
    using engine::Input;
    // The mouse's held button is a touch of its own here, so the trail follows the mouse too.
    bool follow = false;
    if (Input::touchCount() > 0) {
        const engine::Touch touch = Input::GetTouch(0);
        follow = touch.phase == engine::TouchPhase::Moved || Input::GetPointerHeld();
        if (follow && _cam) {
            engine::Vector3 world = _cam->ScreenToWorldPoint(touch.position);
            world.z = 0;
            trail->transform().SetPosition(world);
        }
    }
    if (trail->activeSelf() != follow) trail->SetActive(follow);
}

}  // namespace game
