#include "engine/ui/vertical_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

Vector2 VerticalLayoutGroup::ContentSize() const {
    const auto children = Children();
    float height = padding.top + padding.bottom;
    for (const RectTransform* child : children) height += PreferredSizeOf(*child).y;
    if (!children.empty()) height += spacing * static_cast<float>(children.size() - 1);
    return {RectOf(object()).size().x, height};
}

void VerticalLayoutGroup::Apply() {
    RectTransform& own = RectOf(object());
    if (fitToContent) own.SetSize(ContentSize());
    const Vector2 size = own.size();
    const float innerWidth = size.x - padding.left - padding.right;
    const Vector2 share = AlignmentShare(childAlignment);
    float y = padding.top + (size.y - ContentSize().y) * share.y;
    for (RectTransform* child : Children()) {
        Vector2 s = PreferredSizeOf(*child);
        if (controlChildWidth) s.x = innerWidth;
        Place(*child, {padding.left + (innerWidth - s.x) * share.x, y}, s);
        y += s.y + spacing;
    }
}

}  // namespace engine
