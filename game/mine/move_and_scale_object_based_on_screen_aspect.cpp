/*
 * Adjusts a widget once at start on screens taller than the default aspect and leaves it as placed
 * on others; the position is shifted from where it stands, while the scale is replaced.
 */
#include "game/mine/move_and_scale_object_based_on_screen_aspect.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "game/mine/camera_settings.h"

namespace game {

void MoveAndScaleObjectBasedOnScreenAspect::Start() {
    if (!CameraSettings::IsScreenRangeAboveDefaultAspect()) return;
    const float t = CameraSettings::GetScreenRangeAboveDefaultAspect();
    if (auto* rect = object().transformAs<engine::RectTransform>()) {
        rect->SetAnchoredPosition(rect->anchoredPosition() +
                                  engine::Vector2{MineLayout::Lerp(0, positionXMaxAddend, t),
                                                  MineLayout::Lerp(0, positionYMaxAddend, t)});
    }
    // Lerp holds t at 1, so screens beyond the tallest fitted shape get maxScale and no more.
    const float scale = MineLayout::Lerp(startScale, maxScale, t);
    transform().SetLocalScale({scale, scale, 1});
}

}  // namespace game
