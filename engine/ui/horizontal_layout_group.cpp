#include "engine/ui/horizontal_layout_group.h"

#include "engine/ui/rect_transform.h"

namespace engine {

Vector2 HorizontalLayoutGroup::ContentSize() const {
    const auto children = Children();
    float width = padding.left + padding.right;
    for (const RectTransform* child : children) width += PreferredSizeOf(*child).x;
    if (!children.empty()) width += spacing * static_cast<float>(children.size() - 1);
    return {width, RectOf(object()).size().y};
}

void HorizontalLayoutGroup::Apply() {
    RectTransform& own = RectOf(object());
    if (fitToContent) own.SetSize(ContentSize());
    const Vector2 size = own.size();
    const float innerHeight = size.y - padding.top - padding.bottom;
    const Vector2 share = AlignmentShare(childAlignment);
    float x = padding.left + (size.x - ContentSize().x) * share.x;
    for (RectTransform* child : Children()) {
        Vector2 s = PreferredSizeOf(*child);
        if (controlChildHeight) s.y = innerHeight;
        Place(*child, {x, padding.top + (innerHeight - s.y) * share.y}, s);
        x += s.x + spacing;
    }
}

}  // namespace engine
