#pragma once

namespace engine {

// Size of the window (or offscreen screen) in pixels. The application sets it every frame from
// the renderer; tests set it themselves.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height);

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
};

}  // namespace engine
