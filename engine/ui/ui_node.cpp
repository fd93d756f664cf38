#include "engine/ui/ui_node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

ScreenQuad MapToScreen(const Affine2& m, const Rect& local) {
    ScreenQuad quad;
    const Vector2 centre = m.Apply(local.Center());
    const Vector2 scale = m.AxisScale();
    const float w = local.width * scale.x, h = local.height * scale.y;
    quad.destination = {centre.x - w / 2, centre.y - h / 2, w, h};
    // Screen space is y down, so an unmirrored map has a negative determinant; the x axis'
    // image gives the rotation.
    const bool mirrored = m.Determinant() > 0;
    float degrees = std::atan2(m.b, m.a) * 180.0f / std::numbers::pi_v<float>;
    if (mirrored) {
        // Read a mirror as a horizontal flip: the y axis' image then carries the rotation.
        quad.flipX = true;
        degrees = std::atan2(-m.d, -m.c) * 180.0f / std::numbers::pi_v<float> - 90.0f;
    }
    if (degrees > 180.0f) degrees -= 360.0f;
    if (degrees < -180.0f) degrees += 360.0f;
    if (std::abs(degrees) < 0.01f) degrees = 0;
    if (std::abs(std::abs(degrees) - 180.0f) < 0.01f) {
        // A half turn is drawn as flips, which cost nothing.
        degrees = 0;
        quad.flipX = !quad.flipX;
        quad.flipY = true;
    }
    quad.angle = degrees;
    return quad;
}

Rect ScreenBounds(const Affine2& m, const Rect& local) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vector2 corner :
         {Vector2{local.x, local.y}, Vector2{local.x + local.width, local.y},
          Vector2{local.x, local.y + local.height}, Vector2{local.x + local.width, local.y + local.height}}) {
        const Vector2 p = m.Apply(corner);
        minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x),
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
