#include "engine/world/screen.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    // A minimised window reports zero; keep the last real size so nothing divides by it.
    if (width <= 0 || height <= 0) return;
    _width = width;
    _height = height;
}

}  // namespace engine
