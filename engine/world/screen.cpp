#include "engine/world/screen.h"

#include <algorithm>

namespace engine {

PixelRect Screen::GameArea(int windowWidth, int windowHeight) {
    if (windowWidth * 4 <= windowHeight * 3) return {0, 0, windowWidth, windowHeight};
    // Never empty: a window one pixel high still has a screen to divide by.
    const int width = std::max(1, windowHeight * 3 / 4);
    return {(windowWidth - width) / 2, 0, width, windowHeight};
}

void Screen::SetSize(int width, int height) {
    // A minimised window reports zero; keep the last real size so nothing divides by it.
    if (width <= 0 || height <= 0) return;
    _windowWidth = width;
    _windowHeight = height;
    _area = {0, 0, width, height};
}

void Screen::SetWindowSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    _windowWidth = width;
    _windowHeight = height;
    _area = GameArea(width, height);
}

}  // namespace engine
