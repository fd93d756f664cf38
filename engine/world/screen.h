#pragma once

namespace engine {

// Size of the window (or offscreen screen) in pixels. The application sets it every frame from
// the renderer; tests set it themselves.
class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    static void SetSize(int width, int height);

private:
    static inline int _width = 540;
    static inline int _height = 960;
};

}  // namespace engine
