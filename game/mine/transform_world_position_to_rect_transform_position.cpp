#include "game/mine/transform_world_position_to_rect_transform_position.h"

#include <cmath>

#include "game/mine/camera_settings.h"

namespace game {

void TransformWorldPositionToRectTransformPosition::OnStart() {
    RangeX = 2 * std::abs(minX);
    RangeY = engine::Lerp(minRangeY, maxRangeY, CameraSettings::GetAspectRange(false));
    canvasMinX = CameraSettings::IsScreenRangeAboveDefaultAspect()
                     ? engine::Lerp(canvasMinXForDefaultOrSmallerAspects, canvasMinXForMaxAspect,
                                    CameraSettings::GetScreenRangeAboveDefaultAspect())
                     : canvasMinXForDefaultOrSmallerAspects;
    canvasRangeX = 2 * std::abs(canvasMinX);
    canvasMinY = engine::Lerp(canvasMinYForMinAspect, canvasMinYForDefaultOrHigherAspects,
                              CameraSettings::GetAspectRange(true));
    canvasRangeY = 2 * std::abs(canvasMinY);
    viewGrowth = CameraSettings::GetViewGrowthAboveMaxAspect();
}

engine::Vector3 TransformWorldPositionToRectTransformPosition::GetRectTransformPosition(
    engine::Vector3 worldPosition) const {
    // A view taller than the tallest fitted shape's shows the mine smaller: the point goes where
    // that shape's view shows it, drawn towards the top middle of the view.
    const float worldX = worldPosition.x / viewGrowth;
    const float worldY = maxY - (maxY - worldPosition.y) / viewGrowth;
    const float x = std::abs(minX - worldX) / RangeX;
    const float y = 1 - std::abs(worldY - maxY) / RangeY;
    return {canvasMinX + x * canvasRangeX, canvasMinY + y * canvasRangeY, 0};
}

}  // namespace game
