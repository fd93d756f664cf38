#pragma once

#include "engine/core/ref.h"
#include "game/foundation/notification.h"
#include "game/foundation/singleton.h"
#include "game/mine/mine_layout.h"

namespace engine {
class Button;
class Camera;
}  // namespace engine

namespace game {

// Fits the mine camera to the screen, decides how many tunnels fit on it, moves the view one
// tunnel up or down, announces every move through `moved` and answers which tunnels lie in
// the visible band.
//
// Aspects are height / width of the screen: 1.3333 for 4:3, 1.7778 for 16:9.
class CameraSettings : public Singleton<CameraSettings>, public MineLayout {
public:
    // The view moved: every tunnel tests again whether it is in the visible band, and the rock
    // behind follows.
    static inline Notification<> moved{"event listener"};
    engine::Ref<engine::Button> moveUp;
    engine::Ref<engine::Button> moveDown;
    // The mine camera, at its size and height for the tallest screens.
    engine::Ref<engine::Camera> gameCamera;
    // Number of the tunnel at the top of the view.
    int tunnelOnTop = 1;

    // Called by the tunnels manager before it builds the stack: fits the camera and shows the
    // bottom of the stack.
    void OnStart();
    int tunnelsVisibleOnScreen() const { return _tunnelsVisibleOnScreen; }

    void MoveToBottom();
    // One tunnel up or down, at once; taps break no block until 0.1 s after the last move.
    void Move(bool up);
    void UpdateMoveButtons();
    // Shows or hides both buttons (while a panel covers the mine).
    void UpdateMoveButtons(bool enable);
    bool IsTunnelVisibleOnScreen(int tunnelNumber, bool includingOffset) const;
    bool IsTunnelInView(int tunnelNumber) const {
        return MineLayout::IsTunnelInView(tunnelOnTop, _tunnelsVisibleOnScreen, tunnelNumber);
    }

    static float ScreenAspect();
    // How far the screen is from the widest fitted shape: 0 at 4:3, 1 at the tallest (or, with
    // `ignoreAspectOverDefault`, at 16:9 and above). Not clamped.
    static float GetAspectRange(bool ignoreAspectOverDefault);
    // How far a screen taller than 16:9 is towards the tallest fitted shape; 0 up to 16:9. Not clamped.
    static float GetScreenRangeAboveDefaultAspect();
    static bool IsScreenRangeAboveDefaultAspect();
    // 1 up to the tallest fitted shape; above it, how much taller the view is than there.
    static float GetViewGrowthAboveMaxAspect();
    // How far the view has moved down from the top of the stack, in world units (negative going down).
    float GetMovedDistance() const;

private:
    engine::Routine CameraWasMoved();

    int _tunnelsVisibleOnScreen = tunnelsVisibleOnScreenForMinAspect;
    // Camera-move routines still waiting to let taps through again.
    int _movesPending = 0;
};

}  // namespace game
