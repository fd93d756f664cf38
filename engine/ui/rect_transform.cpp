/*
 * Derives a rectangle's local position from its anchors, pivot and anchored position, and reads it
 * back when something else has moved the object. Two private steps carry this: Sync turns an
 * outside move into the anchored position, and Apply writes the local position and remembers it in
 * _applied. Setters call Sync before they change a value and Apply after it, because Sync measures
 * against the anchors and parent rectangle as they stand at that moment. Sizes are not stored but
 * worked out up the parent chain on each call.
 */
#include "engine/ui/rect_transform.h"

#include <stdexcept>
#include <vector>

#include "engine/core/object.h"

namespace engine {

RectTransform& RectOf(const Object& object) {
    auto* rect = object.transformAs<RectTransform>();
    if (!rect) throw std::logic_error("The object '" + object.name() + "' has no RectTransform.");
    return *rect;
}

std::unique_ptr<Transform> RectTransform::Clone() const {
    // Takes in a pending move first, so that the copy starts from an up-to-date anchored position.
    Sync();
    auto copy = std::make_unique<RectTransform>(*this);
    copy->_placedByAnchors = true;
    return copy;
}

const RectTransform* RectTransform::parentRect() const {
    const Object* owner = object();
    const Object* parent = owner ? owner->parent() : nullptr;
    return parent ? parent->transformAs<RectTransform>() : nullptr;
}

Vector2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    // Without a parent rectangle the span is zero and sizeDelta is the whole size. Under a parent
    // 300 wide, anchors 0 to 1 with a sizeDelta of -20 give 280.
    const Vector2 span = parent ? parent->size().Scale(_anchorMax - _anchorMin) : Vector2{};
    return span + _sizeDelta;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {};
    const Rect p = parent->rect();
    // The pivot picks the point between the anchors: with anchors 0 and 1 and a pivot of 0.25, it
    // lies a quarter of the way across the parent.
    const Vector2 at = _anchorMin + (_anchorMax - _anchorMin).Scale(_pivot);
    return {p.x + p.width * at.x, p.y + p.height * at.y};
}

void RectTransform::Sync() const {
    if (_placedByAnchors) return;
    const Vector3 local = localPosition();
    if (local == _applied) return;
    _anchoredPosition = local.xy() - AnchorReference();
    _applied = local;
}

void RectTransform::Apply() {
    const Vector2 at = AnchorReference() + _anchoredPosition;
    // The anchors say nothing about depth, so z is kept.
    const Vector3 local{at.x, at.y, localPosition().z};
    SetLocalPosition(local);
    _applied = local;
    _placedByAnchors = false;
}

void RectTransform::Refresh() {
    Sync();
    Apply();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Sync();
    _anchoredPosition = position;
    Apply();
}

template <class F>
void RectTransform::Reshape(F&& change) {
    std::vector<RectTransform*> below;
    auto collect = [&below](const Object& o, auto&& self) -> void {
        for (Object* child : o.children()) {
            auto* rect = child->transformAs<RectTransform>();
            // A child with a plain Transform ends the walk there, since rectangles below it have
            // no parent rectangle to follow.
            if (!rect) continue;
            below.push_back(rect);
            self(*child, self);
        }
    };
    if (object()) collect(*object(), collect);
    Sync();
    // Descendants must absorb their moves while the old shape still holds; afterwards the same
    // local position would be measured from a shifted reference point.
    for (RectTransform* rect : below) rect->Sync();
    change();
    Apply();
    for (RectTransform* rect : below) rect->Apply();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    SetAnchors(anchor, _anchorMax);
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    SetAnchors(_anchorMin, anchor);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    Reshape([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (pivot == _pivot) return;
    Reshape([&] { _pivot = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 size) {
    if (size == _sizeDelta) return;
    Reshape([&] { _sizeDelta = size; });
}

void RectTransform::SetSize(Vector2 size) {
    const RectTransform* parent = parentRect();
    const Vector2 span = parent ? parent->size().Scale(_anchorMax - _anchorMin) : Vector2{};
    SetSizeDelta(size - span);
}

void RectTransform::Stretch() {
    Reshape([&] {
        _anchorMin = {0, 0};
        _anchorMax = {1, 1};
        _sizeDelta = {};
        // Set inside the change, after Sync has run, so an earlier move cannot overwrite the zero.
        _anchoredPosition = {};
    });
}

}  // namespace engine
