#include "engine/ui/layout_group.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    for (Object* child : object().children()) {
        if (!child->alive() || !child->activeSelf()) continue;
        if (auto* rect = child->transformAs<RectTransform>()) children.push_back(rect);
    }
    return children;
}

Vector2 LayoutGroup::PreferredSizeOf(const RectTransform& child) {
    for (const auto& c : child.object()->components()) {
        const auto* group = dynamic_cast<const LayoutGroup*>(c.get());
        if (group && group->alive() && group->enabled() && group->fitToContent) return group->ContentSize();
    }
    return child.size();
}

void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) const {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    const Vector2 pivot = child.pivot();
    child.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -(topLeft.y + (1 - pivot.y) * size.y)});
}

}  // namespace engine
