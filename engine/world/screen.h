#pragma once

#include "engine/core/math.h"

namespace engine {

// The screen the game is played on, in pixels, and where it sits in the window. The game is laid
// out for portrait screens from 3:4 up; a window wider than that plays in a centred column of
// exactly 3:4 at the window's full height, and the bands at its sides stay background. Everything
// the game draws, measures and hit-tests is in the screen's pixels, from the column's top left.
// The application sets it every frame from the renderer; tests set it themselves.
class Screen {
public:
    static int width() { return _area.width; }
    static int height() { return _area.height; }
    // The screen's place in the window, in window pixels.
    static PixelRect area() { return _area; }
    static int windowWidth() { return _windowWidth; }
    static int windowHeight() { return _windowHeight; }

    // A window of this size, all of which is the screen.
    static void SetSize(int width, int height);
    // A window of this size: the screen is the part of it that GameArea gives.
    static void SetWindowSize(int width, int height);
    // The whole window when it is 3:4 or narrower; else the widest 3:4 column of its full height,
    // centred (its width rounded down, so it is never wider than 3:4).
    static PixelRect GameArea(int windowWidth, int windowHeight);

private:
    static inline PixelRect _area{0, 0, 540, 960};
    static inline int _windowWidth = 540;
    static inline int _windowHeight = 960;
};

}  // namespace engine
