#pragma once

#include <cmath>
#include <numbers>

#include "engine/core/math.h"

namespace engine {

// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty). The UI composes one per object from its
// canvas down, so each rectangle maps straight to the screen.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise in a y-up space.
    static Affine2 Rotation(float degrees) {
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Position, z-rotation and scale of a transform, as its local-to-parent map.
    static Affine2 Local(Vector3 position, float degrees, Vector3 scale) {
        Affine2 m = degrees == 0 ? Affine2{} : Rotation(degrees);
        m.a *= scale.x, m.b *= scale.x, m.c *= scale.y, m.d *= scale.y;
        m.tx = position.x, m.ty = position.y;
        return m;
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    Affine2 Inverse() const {
        const float det = Determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Lengths of the images of the unit axes.
    Vector2 AxisScale() const { return {std::hypot(a, b), std::hypot(c, d)}; }
};

}  // namespace engine
