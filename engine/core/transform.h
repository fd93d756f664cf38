#pragma once

#include <memory>

#include "engine/core/math.h"

namespace engine {

class Object;

// Position, scale and z-rotation of an object relative to its parent. UI objects carry a
// RectTransform, which derives from this.
class Transform {
public:
    Transform() = default;
    Transform(const Transform&) = default;
    virtual ~Transform() = default;

    Object* object() const { return object_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    // Degrees, counter-clockwise.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }

    // World-space position, through the parents' positions, scales and rotations.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;

    // Maps a point of this transform's local space into world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    virtual std::unique_ptr<Transform> Clone() const { return std::make_unique<Transform>(*this); }

private:
    friend class Object;
    Transform* parentTransform() const;

    Object* object_ = nullptr;
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    float localRotation_ = 0;
};

}  // namespace engine
