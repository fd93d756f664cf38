#include "game/mine/camera_settings.h"

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "game/boosts/block.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/mine/tunnels_manager.h"

namespace game {

void CameraSettings::OnStart() {
    // One finger sweeps the mine; a second would count every block twice.
    engine::Input::SetMultiTouchEnabled(false);
    // A scene restarted within a tenth of a second of a move must not keep taps blocked.
    Block::disableDestroyingBlocks = false;
    const float aspect = ScreenAspect();
    if (gameCamera) {
        engine::Transform& camera = gameCamera->transform();
        const engine::Vector3 at = camera.localPosition();
        // The fit starts from the camera's own size and height and then overwrites them, so it
        // expects the scene's values, not ones already fitted.
        const CameraFit fit = FitCamera(aspect, gameCamera->orthographicSize, at.y);
        gameCamera->orthographicSize = fit.orthographicSize;
        camera.SetLocalPosition({at.x, fit.y, at.z});
    }
    // This count comes before the buttons, whose down limit uses it, and the buttons before
    // MoveToBottom, which loops on their state.
    _tunnelsVisibleOnScreen = GetTunnelsVisibleOnScreen(aspect);
    UpdateMoveButtons();
    MoveToBottom();
}

// The loop ends because each Move refreshes the button tested here: with 20 tunnels and 8 on
// screen it goes off at tunnelOnTop 13.
void CameraSettings::MoveToBottom() {
    while (moveDown && moveDown->interactable()) Move(false);
}

void CameraSettings::Move(bool up) {
    const engine::Vector3 step = TunnelsManager::Instance().tunnelDistance;
    if (gameCamera) {
        engine::Transform& camera = gameCamera->transform();
        camera.SetLocalPosition(camera.localPosition() + (up ? -step : step));
    }
    tunnelOnTop += up ? -1 : 1;
    UpdateMoveButtons();
    StartRoutine(CameraWasMoved());
}

engine::Routine CameraSettings::CameraWasMoved() {
    moved.Invoke();
    ++_movesPending;
    Block::disableDestroyingBlocks = true;
    co_await WaitForSecondsPool::Get(cameraWasMovedDelay, true);
    if (--_movesPending == 0) Block::disableDestroyingBlocks = false;
}

void CameraSettings::UpdateMoveButtons() {
    const int tunnels = TunnelsManager::Instance().GetNumberOfTunnelsVisibleOnScreen();
    if (moveUp) moveUp->SetInteractable(CanMoveUp(tunnelOnTop));
    if (moveDown) moveDown->SetInteractable(CanMoveDown(tunnelOnTop, tunnels, _tunnelsVisibleOnScreen));
}

void CameraSettings::UpdateMoveButtons(bool enable) {
    if (moveUp) moveUp->object().SetActive(enable);
    if (moveDown) moveDown->object().SetActive(enable);
}

bool CameraSettings::IsTunnelVisibleOnScreen(int tunnelNumber, bool includingOffset) const {
    return MineLayout::IsTunnelVisibleOnScreen(tunnelOnTop, _tunnelsVisibleOnScreen, tunnelNumber,
                                               includingOffset);
}

float CameraSettings::ScreenAspect() {
    return static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
}

float CameraSettings::GetAspectRange(bool ignoreAspectOverDefault) {
    return MineLayout::GetAspectRange(ScreenAspect(), ignoreAspectOverDefault);
}

float CameraSettings::GetScreenRangeAboveDefaultAspect() {
    return MineLayout::GetScreenRangeAboveDefaultAspect(ScreenAspect());
}

bool CameraSettings::IsScreenRangeAboveDefaultAspect() {
    return MineLayout::IsScreenRangeAboveDefaultAspect(ScreenAspect());
}

float CameraSettings::GetViewGrowthAboveMaxAspect() {
    return MineLayout::GetViewGrowthAboveMaxAspect(ScreenAspect());
}

// Tunnel 1 on top means no shift, hence the minus one.
float CameraSettings::GetMovedDistance() const {
    return TunnelsManager::Instance().tunnelDistance.y * static_cast<float>(tunnelOnTop - 1);
}

}  // namespace game
