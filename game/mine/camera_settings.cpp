#include "game/mine/camera_settings.h"

namespace game {

// Nothing is stored for this manager yet; its rules arrive with their own work.
void CameraSettings::OnStart() {}

}  // namespace game
