#pragma once

#include <cstdint>

namespace game {

// The rules of the mine's layout that follow from the screen's shape: how the camera is fitted,
// how many tunnels fit on screen, which tunnels count as visible, when the view can move and how
// many column segments the stack needs.
// Aspects are height / width (1.3333 for 4:3, 1.7778 for 16:9). CameraSettings derives from this;
// nothing here needs a scene.
class MineLayout {
public:
    static constexpr float maxScreenAspect = 2.203704f;
    static constexpr float minScreenAspect = 1.3333f;
    static constexpr float defaultScreenAspect = 1.777777f;
    static constexpr float cameraYPositionForMinAspect = 2.45f;
    static constexpr float cameraOrthographicSizeForMinAspect = 3.75f;
    static constexpr int32_t additionalTunnelsVisibleForMaxScreenAspect = 6;
    static constexpr float cameraWasMovedDelay = 0.1f;
    static constexpr int32_t tunnelsVisibleOnScreenForMinAspect = 5;

    static constexpr int32_t tunnelsPerColumn = 5;
    static constexpr float columnDistance = 3.871f;
    static constexpr int32_t minNumberOfColumns = 3;

    struct CameraFit {
        float orthographicSize;
        float y;
    };
    // From the camera's values for the tallest screens towards those for the widest ones; screens
    // taller than the tallest see as wide as it does, and further down.
    static CameraFit FitCamera(float aspect, float sceneOrthographicSize, float sceneY);
    // How much taller the view of a screen taller than the tallest fitted shape is than that
    // shape's, at the same width; 1 up to that shape. The mine looks that much smaller against the
    // screen's height there.
    static float GetViewGrowthAboveMaxAspect(float aspect);
    // Five at 4:3, eight at 16:9, eleven at 20:9; not held within the fitted range.
    static int32_t GetTunnelsVisibleOnScreen(float aspect);
    // Where the aspect lies between the widest and the tallest fitted shape (or the default one),
    // not clamped.
    static float GetAspectRange(float aspect, bool ignoreAspectOverDefault);
    static float GetScreenRangeAboveDefaultAspect(float aspect);
    static bool IsScreenRangeAboveDefaultAspect(float aspect) { return aspect > defaultScreenAspect; }

    // The band from the tunnel just above the view to the one just below it, widened by half the
    // tunnels on screen on each side when asked.
    static bool IsTunnelVisibleOnScreen(int32_t tunnelOnTop, int32_t tunnelsVisibleOnScreen,
                                        int32_t tunnelNumber, bool includingOffset);
    // Whether the tunnel is one of the rows between the top bar and the interface at the bottom;
    // the rows just past them lie under that interface.
    static bool IsTunnelInView(int32_t tunnelOnTop, int32_t tunnelsVisibleOnScreen, int32_t tunnelNumber) {
        return tunnelOnTop <= tunnelNumber && tunnelNumber < tunnelOnTop + tunnelsVisibleOnScreen;
    }
    static bool CanMoveUp(int32_t tunnelOnTop) { return tunnelOnTop > 1; }
    static bool CanMoveDown(int32_t tunnelOnTop, int32_t tunnels, int32_t tunnelsVisibleOnScreen) {
        return tunnelOnTop < tunnels - tunnelsVisibleOnScreen + 1;
    }
    // Column segments (the templates included) a stack of `tunnels` needs; never fewer than three.
    static int32_t GetNumberOfColumns(int32_t tunnels, int32_t tunnelsVisibleOnScreen);

    // Linear interpolation with t held within [0, 1].
    static float Lerp(float a, float b, float t);
};

}  // namespace game
