#include "game/mine/mine_layout.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float MIN_X = -2.8f;
constexpr float MAX_Y = 6.2f;
constexpr float MIN_RANGE_Y = 7.4f;
constexpr float MAX_RANGE_Y = 12.4f;
constexpr float CANVAS_MIN_X_FOR_DEFAULT_OR_SMALLER_ASPECTS = -515;
constexpr float CANVAS_MIN_X_FOR_MAX_ASPECT = -410;
constexpr float CANVAS_MIN_Y_FOR_MIN_ASPECT = -695;
constexpr float CANVAS_MIN_Y_FOR_DEFAULT_OR_HIGHER_ASPECTS = -934;

// The differences are taken in float, as the fitted values depend on their rounding.
float FittedRange() {
    return MineLayout::maxScreenAspect - MineLayout::minScreenAspect;
}
}  // namespace

float MineLayout::Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

MineLayout::CameraFit MineLayout::FitCamera(float aspect, float sceneOrthographicSize, float sceneY) {
    if (aspect >= maxScreenAspect) return {sceneOrthographicSize, sceneY};
    const float t = (aspect - minScreenAspect) / FittedRange();
    return {Lerp(cameraOrthographicSizeForMinAspect, sceneOrthographicSize, t),
            Lerp(cameraYPositionForMinAspect, sceneY, t)};
}

int32_t MineLayout::GetTunnelsVisibleOnScreen(float aspect) {
    const float extra = (aspect - minScreenAspect) / FittedRange() *
                        static_cast<float>(additionalTunnelsVisibleForMaxScreenAspect);
    // nearbyint rounds halves to even under the default rounding mode.
    return tunnelsVisibleOnScreenForMinAspect + static_cast<int32_t>(std::nearbyint(extra));
}

float MineLayout::GetAspectRange(float aspect, bool ignoreAspectOverDefault) {
    if (ignoreAspectOverDefault && aspect >= defaultScreenAspect) return 1;
    const float range = ignoreAspectOverDefault ? defaultScreenAspect - minScreenAspect : FittedRange();
    return (aspect - minScreenAspect) / range;
}

float MineLayout::GetScreenRangeAboveDefaultAspect(float aspect) {
    if (aspect <= defaultScreenAspect) return 0;
    return (aspect - defaultScreenAspect) / (maxScreenAspect - defaultScreenAspect);
}

bool MineLayout::IsTunnelVisibleOnScreen(int32_t tunnelOnTop, int32_t tunnelsVisibleOnScreen, int32_t tunnelNumber,
                                         bool includingOffset) {
    const int32_t offset = includingOffset ? tunnelsVisibleOnScreen / 2 : 0;
    return tunnelOnTop - 1 - offset <= tunnelNumber && tunnelNumber <= tunnelOnTop + tunnelsVisibleOnScreen + offset;
}

int32_t MineLayout::GetNumberOfColumns(int32_t tunnels, int32_t tunnelsVisibleOnScreen) {
    return std::max(minNumberOfColumns, (tunnels + tunnelsVisibleOnScreen) / tunnelsPerColumn);
}

MineLayout::CanvasMapping MineLayout::CanvasMapping::ForAspect(float aspect) {
    CanvasMapping m;
    m.rangeX = 2 * -MIN_X;
    m.rangeY = Lerp(MIN_RANGE_Y, MAX_RANGE_Y, GetAspectRange(aspect, false));
    m.canvasMinX = IsScreenRangeAboveDefaultAspect(aspect)
                       ? Lerp(CANVAS_MIN_X_FOR_DEFAULT_OR_SMALLER_ASPECTS, CANVAS_MIN_X_FOR_MAX_ASPECT,
                              GetScreenRangeAboveDefaultAspect(aspect))
                       : CANVAS_MIN_X_FOR_DEFAULT_OR_SMALLER_ASPECTS;
    m.canvasRangeX = 2 * std::fabs(m.canvasMinX);
    m.canvasMinY = Lerp(CANVAS_MIN_Y_FOR_MIN_ASPECT, CANVAS_MIN_Y_FOR_DEFAULT_OR_HIGHER_ASPECTS,
                        GetAspectRange(aspect, true));
    m.canvasRangeY = 2 * std::fabs(m.canvasMinY);
    return m;
}

void MineLayout::CanvasMapping::Map(float x, float y, float& canvasX, float& canvasY) const {
    const float across = std::fabs(MIN_X - x) / rangeX;
    const float down = 1 - std::fabs(y - MAX_Y) / rangeY;
    canvasX = canvasMinX + across * canvasRangeX;
    canvasY = canvasMinY + down * canvasRangeY;
}

}  // namespace game
