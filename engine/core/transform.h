#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/core/math.h"

namespace engine {

class Object;
class RectTransform;

// Position, scale and z-rotation of an object relative to its parent. UI objects carry a
// RectTransform, which derives from this.
class Transform {
public:
    Transform() = default;
    Transform(const Transform&) = default;
    virtual ~Transform() = default;

    Object* object() const { return _object; }

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { Change(_localPosition, p); }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { Change(_localScale, s); }
    // Degrees, counter-clockwise.
    float localRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) { Change(_localRotation, degrees); }

    // World-space position, through the parents' positions, scales and rotations.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    // TransformPoint(local) and lossyScale() from one walk up the parents, to the same bits.
    struct Placement {
        Vector3 point;
        Vector3 scale;
    };
    Placement WorldPlacement(Vector3 local) const;

    // Maps a point of this transform's local space into world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    virtual std::unique_ptr<Transform> Clone() const { return std::make_unique<Transform>(*this); }
    // This transform as a RectTransform, or null: asked of every UI object many times a frame, so
    // a plain virtual call rather than a cast through the type information.
    virtual RectTransform* AsRect() { return nullptr; }

    // Counts the changes of any transform and of the hierarchy: what was worked out from them
    // still holds while the count stays the same.
    static uint64_t changeCount() { return changes; }
    static void CountChange() { ++changes; }

private:
    friend class Object;
    Transform* parentTransform() const;
    // Counts only what changes a bit (a layout pass sets every position again).
    template <class T>
    static void Change(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        ++changes;
    }

    static inline uint64_t changes = 1;

    Object* _object = nullptr;
    // The parent object's transform, kept by Object: the walks up the parents are many.
    Transform* _parent = nullptr;
    Vector3 _localPosition{};
    Vector3 _localScale{1, 1, 1};
    float _localRotation = 0;
};

}  // namespace engine
