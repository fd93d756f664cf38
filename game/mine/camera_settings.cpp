#include "game/mine/camera_settings.h"

#include "engine/world/screen.h"
#include "game/mine/tunnels_manager.h"

namespace game {

// Nothing is stored for this manager yet; its rules arrive with their own work.
void CameraSettings::OnStart() {}

float CameraSettings::ScreenAspect() {
    return static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
}

// The divisors are the differences of the constants in float, as the layout was tuned with them.
float CameraSettings::GetAspectRange(bool ignoreAspectOverDefault) {
    const float aspect = ScreenAspect();
    if (ignoreAspectOverDefault && aspect >= defaultScreenAspect) return 1;
    const float range =
        ignoreAspectOverDefault ? defaultScreenAspect - minScreenAspect : maxScreenAspect - minScreenAspect;
    return (aspect - minScreenAspect) / range;
}

float CameraSettings::GetScreenRangeAboveDefaultAspect() {
    const float aspect = ScreenAspect();
    if (aspect <= defaultScreenAspect) return 0;
    return (aspect - defaultScreenAspect) / (maxScreenAspect - defaultScreenAspect);
}

bool CameraSettings::IsScreenRangeAboveDefaultAspect() {
    return ScreenAspect() > defaultScreenAspect;
}

float CameraSettings::GetMovedDistance() const {
    return TunnelsManager::Instance().tunnelDistance.y * static_cast<float>(tunnelOnTop - 1);
}

}  // namespace game
