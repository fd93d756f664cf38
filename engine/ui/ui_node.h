#pragma once

#include "engine/core/math.h"
#include "engine/ui/affine2.h"

namespace engine {

class Object;
class RectTransform;

// One UI object as a frame sees it: how its rectangle maps to the screen and what its
// surroundings (alpha groups, masks) make of it.
struct UiNode {
    Object* object;
    RectTransform* rect;
    Affine2 toScreen;  // the rectangle's local space to screen pixels
    float alpha;       // product of the alpha groups above and on it
    bool raycastable;  // no alpha group above or on it stops taps
    bool clipped;      // inside a mask: only `clip` (screen pixels) shows
    Rect clip;
    float pixelScale;  // screen pixels per canvas unit at the canvas, before the objects' own scales
};

// Where a local rectangle lands on the screen, ready for Renderer::DrawTexture: the unrotated
// destination around the mapped centre, the clockwise angle, and mirroring.
struct ScreenQuad {
    Rect destination;
    float angle = 0;
    bool flipX = false;
    bool flipY = false;
};
ScreenQuad MapToScreen(const Affine2& toScreen, const Rect& local);
// The screen bounding box of a local rectangle.
Rect ScreenBounds(const Affine2& toScreen, const Rect& local);

}  // namespace engine
