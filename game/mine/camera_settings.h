#pragma once

#include "game/foundation/singleton.h"

namespace game {

// Fits the mine camera to the screen and moves the view along the stack.
//
// Aspects are height / width of the screen: 1.3333 for 4:3, 1.7778 for 16:9.
class CameraSettings : public Singleton<CameraSettings> {
public:
    static constexpr float maxScreenAspect = 2.203704f;
    static constexpr float minScreenAspect = 1.3333f;
    // The screen shape the interface is laid out for.
    static constexpr float defaultScreenAspect = 1.777777f;

    // Number of the tunnel at the top of the view.
    int tunnelOnTop = 1;

    // Called once by the start-up chain, after the stored game was read.
    void OnStart();

    static float ScreenAspect();
    // How far the screen is from the widest fitted shape: 0 at 4:3, 1 at the tallest (or, with
    // `ignoreAspectOverDefault`, at 16:9 and above). Not clamped.
    static float GetAspectRange(bool ignoreAspectOverDefault);
    // How far a screen taller than 16:9 is towards the tallest fitted shape; 0 up to 16:9. Not clamped.
    static float GetScreenRangeAboveDefaultAspect();
    static bool IsScreenRangeAboveDefaultAspect();
    // How far the view has moved down from the top of the stack, in world units (negative going down).
    float GetMovedDistance() const;
};

}  // namespace game
