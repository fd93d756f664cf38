#include "engine/world/box_collider_2d.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/object.h"
#include "engine/world/pointer_listener.h"
#include "engine/world/sprite_renderer.h"

namespace engine {

namespace {

std::vector<BoxCollider2D*>& Colliders() {
    static std::vector<BoxCollider2D*> colliders;
    return colliders;
}

int SortingOrderOf(const Object& object) {
    // An object without a sprite ranks as order 0, above sprites with a negative order.
    const auto* sprite = object.GetComponent<SpriteRenderer>();
    return sprite ? sprite->sortingOrder : 0;
}

template <class F>
void ForEachListener(BoxCollider2D& collider, F&& call) {
    // A listener may destroy the object or change its components: walk a copy of the list.
    const Ref<BoxCollider2D> self(&collider);
    std::vector<Ref<Component>> targets;
    for (const auto& c : collider.object().components()) {
        if (c->alive() && ComponentCast<PointerListener>(c.get())) targets.emplace_back(c.get());
    }
    for (const auto& target : targets) {
        if (!self || !target || !target->enabled()) continue;
        call(*ComponentCast<PointerListener>(target.Get()));
    }
}

}  // namespace

Rect BoxCollider2D::WorldBounds() const {
    const auto same = [](Vector2 a, Vector2 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (_memo.at == Transform::changeCount() && same(_memo.size, size) && same(_memo.offset, offset))
        return _memo.bounds;
    const auto [centre, scale] = transform().WorldPlacement({offset.x, offset.y, 0});
    const float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
    _memo.at = Transform::changeCount();
    _memo.size = size;
    _memo.offset = offset;
    _memo.bounds = {centre.x - w / 2, centre.y - h / 2, w, h};
    return _memo.bounds;
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    return WorldBounds().Contains(world);
}

BoxCollider2D* BoxCollider2D::TopmostAt(Vector2 world) {
    BoxCollider2D* best = nullptr;
    int bestOrder = 0;
    for (BoxCollider2D* collider : Colliders()) {
        if (!collider->OverlapPoint(world)) continue;
        const int order = SortingOrderOf(collider->object());
        // With equal orders the higher serial wins, so the result does not depend on the order in
        // which colliders were enabled.
        if (!best || order > bestOrder ||
            (order == bestOrder && collider->object().serial() > best->object().serial())) {
            best = collider;
            bestOrder = order;
        }
    }
    return best;
}

void BoxCollider2D::NotifyEnter() {
    ForEachListener(*this, [](PointerListener& listener) { listener.OnPointerEnter(); });
}

void BoxCollider2D::NotifyLeave() {
    ForEachListener(*this, [](PointerListener& listener) { listener.OnPointerLeave(); });
}

void BoxCollider2D::OnEnable() {
    Colliders().push_back(this);
}

void BoxCollider2D::OnDisable() {
    std::erase(Colliders(), this);
}

}  // namespace engine
