#include "engine/core/transform.h"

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
    Object* parent = object_ ? object_->parent() : nullptr;
    return parent ? &parent->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Rotate(local.Scale(localScale_), localRotation_) + localPosition_;
    const Transform* parent = parentTransform();
    return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = parentTransform();
    Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_, -localRotation_);
    auto safeDiv = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vector3 Transform::position() const {
    const Transform* parent = parentTransform();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = parentTransform();
    localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
}

Vector3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    return parent ? localScale_.Scale(parent->lossyScale()) : localScale_;
}

}  // namespace engine
