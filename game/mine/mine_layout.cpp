#include "game/mine/mine_layout.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// The differences are taken in float, as the fitted values depend on their rounding.
float FittedRange() {
    return MineLayout::maxScreenAspect - MineLayout::minScreenAspect;
}
}  // namespace

float MineLayout::Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

MineLayout::CameraFit MineLayout::FitCamera(float aspect, float sceneOrthographicSize, float sceneY) {
    if (aspect >= maxScreenAspect) {
        // Taller still: the view keeps the tallest shape's width, which the mine fills from post to
        // post, and its top, and only grows downwards. At the tallest shape this is the scene's camera.
        const float size = sceneOrthographicSize * GetViewGrowthAboveMaxAspect(aspect);
        return {size, sceneY - (size - sceneOrthographicSize)};
    }
    const float t = (aspect - minScreenAspect) / FittedRange();
    return {Lerp(cameraOrthographicSizeForMinAspect, sceneOrthographicSize, t),
            Lerp(cameraYPositionForMinAspect, sceneY, t)};
}

float MineLayout::GetViewGrowthAboveMaxAspect(float aspect) {
    return aspect > maxScreenAspect ? aspect / maxScreenAspect : 1;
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

bool MineLayout::IsTunnelVisibleOnScreen(int32_t tunnelOnTop, int32_t tunnelsVisibleOnScreen,
                                         int32_t tunnelNumber, bool includingOffset) {
    const int32_t offset = includingOffset ? tunnelsVisibleOnScreen / 2 : 0;
    return tunnelOnTop - 1 - offset <= tunnelNumber &&
           tunnelNumber <= tunnelOnTop + tunnelsVisibleOnScreen + offset;
}

int32_t MineLayout::GetNumberOfColumns(int32_t tunnels, int32_t tunnelsVisibleOnScreen) {
    return std::max(minNumberOfColumns, (tunnels + tunnelsVisibleOnScreen) / tunnelsPerColumn);
}

}  // namespace game
