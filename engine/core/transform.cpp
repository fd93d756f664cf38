#include "engine/core/transform.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/object.h"

namespace engine {

namespace {
Vector3 Rotate(Vector3 p, float degrees) {
    if (degrees == 0) return p;
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
}  // namespace

Transform* Transform::parentTransform() const {
    return _parent;
}

// Scale, then rotate, then move. With scale 2, rotation 90 and position (5, 0), the point (1, 0)
// becomes (2, 0), (0, 2) and finally (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Rotate(local.Scale(_localScale), _localRotation) + _localPosition;
    const Transform* parent = parentTransform();
    return parent ? parent->TransformPoint(p) : p;
}

// Undoes the steps in reverse, outermost parent first: (5, 2) in the same example goes back
// through (0, 2) and (2, 0) to (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = parentTransform();
    Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
    p = Rotate(p - _localPosition, -_localRotation);
    // A zero scale flattens its axis and cannot be undone, so that coordinate comes back as 0.
    auto safeDiv = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {safeDiv(p.x, _localScale.x), safeDiv(p.y, _localScale.y), safeDiv(p.z, _localScale.z)};
}

Vector3 Transform::position() const {
    const Transform* parent = parentTransform();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = parentTransform();
    Change(_localPosition, parent ? parent->InverseTransformPoint(world) : world);
}

// Multiplies the scales axis by axis up the chain, leaving rotations out.
Vector3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    return parent ? _localScale.Scale(parent->lossyScale()) : _localScale;
}

Transform::Placement Transform::WorldPlacement(Vector3 local) const {
    constexpr size_t MOST_DEPTH = 32;
    std::array<const Transform*, MOST_DEPTH> chain;
    size_t depth = 0;
    Vector3 point = local;
    for (const Transform* t = this; t; t = t->parentTransform()) {
        if (depth == MOST_DEPTH) return {TransformPoint(local), lossyScale()};
        chain[depth++] = t;
        point = Rotate(point.Scale(t->_localScale), t->_localRotation) + t->_localPosition;
    }
    // The scales multiply from the root down, in lossyScale's order.
    Vector3 scale = chain[depth - 1]->_localScale;
    for (size_t i = depth - 1; i-- > 0;) scale = chain[i]->_localScale.Scale(scale);
    return {point, scale};
}

}  // namespace engine
