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
    Sync();
    auto copy = std::make_unique<RectTransform>(*this);
    copy->placedByAnchors_ = true;
    return copy;
}

const RectTransform* RectTransform::parentRect() const {
    const Object* owner = object();
    const Object* parent = owner ? owner->parent() : nullptr;
    return parent ? parent->transformAs<RectTransform>() : nullptr;
}

Vector2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    const Vector2 span = parent ? parent->size().Scale(anchorMax_ - anchorMin_) : Vector2{};
    return span + sizeDelta_;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {};
    const Rect p = parent->rect();
    const Vector2 at = anchorMin_ + (anchorMax_ - anchorMin_).Scale(pivot_);
    return {p.x + p.width * at.x, p.y + p.height * at.y};
}

void RectTransform::Sync() const {
    if (placedByAnchors_) return;
    const Vector3 local = localPosition();
    if (local == applied_) return;
    anchoredPosition_ = local.xy() - AnchorReference();
    applied_ = local;
}

void RectTransform::Apply() {
    const Vector2 at = AnchorReference() + anchoredPosition_;
    const Vector3 local{at.x, at.y, localPosition().z};
    SetLocalPosition(local);
    applied_ = local;
    placedByAnchors_ = false;
}

void RectTransform::Refresh() {
    Sync();
    Apply();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Sync();
    anchoredPosition_ = position;
    Apply();
}

template <class F>
void RectTransform::Reshape(F&& change) {
    std::vector<RectTransform*> below;
    auto collect = [&below](const Object& o, auto&& self) -> void {
        for (Object* child : o.children()) {
            auto* rect = child->transformAs<RectTransform>();
            if (!rect) continue;
            below.push_back(rect);
            self(*child, self);
        }
    };
    if (object()) collect(*object(), collect);
    Sync();
    for (RectTransform* rect : below) rect->Sync();
    change();
    Apply();
    for (RectTransform* rect : below) rect->Apply();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    SetAnchors(anchor, anchorMax_);
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    SetAnchors(anchorMin_, anchor);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    Reshape([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (pivot == pivot_) return;
    Reshape([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 size) {
    if (size == sizeDelta_) return;
    Reshape([&] { sizeDelta_ = size; });
}

void RectTransform::SetSize(Vector2 size) {
    const RectTransform* parent = parentRect();
    const Vector2 span = parent ? parent->size().Scale(anchorMax_ - anchorMin_) : Vector2{};
    SetSizeDelta(size - span);
}

void RectTransform::Stretch() {
    Reshape([&] {
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
        sizeDelta_ = {};
        anchoredPosition_ = {};
    });
}

}  // namespace engine
