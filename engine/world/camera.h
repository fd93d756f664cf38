#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Orthographic camera looking down -z at the world: its object's position is the centre of the
// view, `orthographicSize` half the view's height in world units; the width follows the screen's
// shape. Screen points are pixels from the top left, y down.
class Camera : public Copyable<Camera> {
public:
    float orthographicSize = 5;

    // The first enabled camera on an active object, or null.
    static Camera* main();

    float PixelsPerUnit() const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    // The world point under a screen point, at z = 0.
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    // The world rectangle in view.
    Rect ViewRect() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
