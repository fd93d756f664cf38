/*
 * Adapts a grid once, at start, to screens above the default aspect, moving spacing, position and
 * child scale by the same fraction t.
 */
#include "game/ui/update_grid_layout_group.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/mine/camera_settings.h"

namespace game {

void UpdateGridLayoutGroup::Start() {
    auto* grid = object().GetComponent<engine::GridLayoutGroup>();
    if (!grid || !CameraSettings::IsScreenRangeAboveDefaultAspect()) return;
    // Screens beyond the tallest laid-out one keep its grid rather than shrinking on.
    const float t = std::clamp(CameraSettings::GetScreenRangeAboveDefaultAspect(), 0.0f, 1.0f);
    // Spacing and position change relative to their current values, so a second run would shift
    // them again.
    grid->spacing -= cellSizeSubtrahend * t;
    engine::RectTransform& rect = engine::RectOf(object());
    rect.SetAnchoredPosition(rect.anchoredPosition() + engine::Vector2{0, positionOffset * t});
    // With childMinScale 0.8, t = 0.5 gives 0.9 and t = 1 gives 0.8.
    const float scale = 1 - (1 - childMinScale) * t;
    for (engine::Object* child : object().children()) child->transform().SetLocalScale({scale, scale, 1});
}

}  // namespace game
