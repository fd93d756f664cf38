#include "game/mine/tunnels_manager.h"

#include "game/mine/camera_settings.h"

namespace game {

// The camera is fitted once all tunnel records are set up and before the tunnels are built.
void TunnelsManager::OnStart() {
    CameraSettings::Instance().OnStart();
}

}  // namespace game
