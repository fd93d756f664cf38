#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

// Widths of the frame of a 9-slice picture, in its pixels: these parts keep their size when the
// picture is stretched, the middle stretches.
struct SpriteBorder {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool IsEmpty() const { return left <= 0 && right <= 0 && top <= 0 && bottom <= 0; }
};

// A picture of the art atlas. Its size is in pixels of the 1080-wide reference canvas, so in UI
// canvas units one pixel is one unit, and in the world `pixelsPerUnit` pixels make a unit.
struct Sprite {
    std::string name;  // the path below data/art without extension, "blocks/block_3"
    std::string path;  // the PNG file
    int width = 0;
    int height = 0;
    // In y-up normalised terms: (0.5, 0.5) is the centre, (0, 0) the lower left corner.
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    float pixelsPerUnit = 100;

    Vector2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    Vector2 WorldSize() const { return Size() / pixelsPerUnit; }
};

}  // namespace engine
