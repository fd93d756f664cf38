#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

// The transform of a UI object: a rectangle placed inside its parent's rectangle. The anchors
// are the points of the parent's rectangle (0 to 1 on each axis, y up) that the corners follow;
// the pivot is the point of its own rectangle that anchoredPosition places, measured from the
// anchors' reference point; sizeDelta is the size beyond the anchors' span. With both anchors at
// one point, sizeDelta is simply the size.
//
// The local position is derived from those values and kept in step whenever they or the
// parent's rectangle change. Moving the object through Transform (a tween, SetPosition) moves
// its anchored position the same way.
class RectTransform : public Transform {
public:
    RectTransform* AsRect() override { return this; }
    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 anchoredPosition() const;

    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 size);
    void SetAnchoredPosition(Vector2 position);
    // Sets sizeDelta so that the rectangle gets this size under the current anchors.
    void SetSize(Vector2 size);
    // Anchors on the parent's corners, no margin: the rectangle fills the parent.
    void Stretch();

    // The rectangle in its own local space: its lower left corner and size, the pivot at (0, 0).
    Rect rect() const;
    Vector2 size() const;
    // The anchors' reference point in the parent's local space (see above).
    Vector2 AnchorReference() const;

    // Brings the local position in step with the anchored position after the parent changed
    // (re-parenting, a copy placed under a new parent). The UI passes call it top down.
    void Refresh();

    std::unique_ptr<Transform> Clone() const override;

private:
    const RectTransform* parentRect() const;
    // Absorbs moves made through Transform into the anchored position.
    void Sync() const;
    void Apply();
    // Changes this rectangle's shape and keeps every descendant where its anchors put it.
    template <class F>
    void Reshape(F&& change);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    mutable Vector2 _anchoredPosition{};
    // The local position last derived, to see moves made through Transform.
    mutable Vector3 _applied{};
    // A copy takes its place from its anchored values, whatever local position it was given.
    mutable bool _placedByAnchors = false;
};

// The RectTransform of a UI object; throws when the object has a plain Transform.
RectTransform& RectOf(const class Object& object);

}  // namespace engine
