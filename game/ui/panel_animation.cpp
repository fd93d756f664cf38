/*
 * Moves a panel's frame and content from an off-place start to their finish as a coroutine, one
 * step a frame. Both objects get the same positions, worked out from the content's own, so they
 * travel as one. After a wait the content's handle is tested before it is used, since the panel
 * may be closed in between.
 */
#include "game/ui/panel_animation.h"

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {
void Place(const engine::Ref<engine::Object>& object, engine::Vector2 position) {
    if (object) engine::RectOf(*object).SetAnchoredPosition(position);
}

engine::Vector2 Lerp(engine::Vector2 from, engine::Vector2 to, float t) {
    return from + (to - from) * t;
}
}  // namespace

bool PanelAnimation::WasPanelClosed(const engine::Ref<engine::Object>& panel) {
    return !panel;
}

engine::Routine PanelAnimation::Animation(engine::Ref<engine::Object> panelBackground,
                                          engine::Ref<engine::Object> panel,
                                          std::optional<Direction> direction,
                                          std::function<void()> onFinished) {
    if (WasPanelClosed(panel)) co_return;
    const engine::Vector2 resting = engine::RectOf(*panel).anchoredPosition();
    const bool sideways = direction == Direction::Left || direction == Direction::Right;
    engine::Vector2 start, finish;
    if (sideways) {
        // Left runs from x = -1200 to 0 and Right from 1200 to 0; y stays as laid out.
        start = {direction == Direction::Left ? -distance : distance, resting.y};
        finish = start + engine::Vector2{direction == Direction::Left ? distance : -distance, 0};
    } else {
        // From below, y runs from -600 to 0 and x stays.
        start = {resting.x, -distance / 2};
        finish = start + engine::Vector2{0, distance / 2};
    }
    float progress = 0;
    Place(panelBackground, start);
    Place(panel, start);
    co_await engine::NextFrame();

    while (true) {
        // Real time: the scaled frame divided by the time scale, without dividing by a scale of 0.
        progress += engine::Time::unscaledDeltaTime() * speed;
        // At 60 frames a second a step adds about 0.038, so progress passes 1 on the 27th; the
        // overshoot is replaced by the exact finish.
        if (progress > 1) {
            if (!WasPanelClosed(panel)) {
                Place(panelBackground, finish);
                Place(panel, finish);
            }
            if (onFinished) onFinished();
            co_return;
        }
        if (WasPanelClosed(panel)) co_return;
        Place(panelBackground, Lerp(start, finish, progress));
        Place(panel, Lerp(start, finish, progress));
        co_await engine::NextFrame();
    }
}

}  // namespace game
