#include "engine/ui/layout_group.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    for (Object* child : object().children()) {
        // Inactive children take up neither room nor spacing.
        if (!child->alive() || !child->activeSelf()) continue;
        if (auto* rect = child->transformAs<RectTransform>()) children.push_back(rect);
    }
    return children;
}

Vector2 LayoutGroup::PreferredSizeOf(const RectTransform& child) {
    for (const auto& c : child.object()->components()) {
        const auto* group = ComponentCast<LayoutGroup>(c.get());
        if (group && group->alive() && group->enabled() && group->fitToContent) return group->ContentSize();
    }
    return child.size();
}

void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) const {
    // With both anchors on the parent's top left corner, the size delta is the child's full size.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    const Vector2 pivot = child.pivot();
    // A child of 100 by 40 at (10, 20) with its pivot in the middle gets the anchored position
    // (60, -40).
    child.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -(topLeft.y + (1 - pivot.y) * size.y)});
}

namespace {
// Reads and writes a vector along the stacking axis (main) or across it.
float& Along(Vector2& v, bool vertical) {
    return vertical ? v.y : v.x;
}
float& Across(Vector2& v, bool vertical) {
    return vertical ? v.x : v.y;
}
}  // namespace

Vector2 LayoutGroup::StackedSize(bool vertical, float spacing) const {
    const auto children = Children();
    Vector2 size = RectOf(object()).size();
    float& main = Along(size, vertical);
    main = vertical ? padding.top + padding.bottom : padding.left + padding.right;
    for (const RectTransform* child : children) {
        Vector2 s = PreferredSizeOf(*child);
        main += Along(s, vertical);
    }
    // The count is unsigned, so without the check an empty group would wrap around to a huge
    // spacing.
    if (!children.empty()) main += spacing * static_cast<float>(children.size() - 1);
    return size;
}

void LayoutGroup::Stack(bool vertical, float spacing, bool controlCross) {
    RectTransform& own = RectOf(object());
    // Resizing comes first because the free space below is taken from the new size.
    if (fitToContent) own.SetSize(StackedSize(vertical, spacing));
    Vector2 size = own.size();
    Vector2 need = StackedSize(vertical, spacing);
    // Padding and alignment in the frame of the axes: "start" is the top or the left edge.
    Vector2 start{padding.left, padding.top},
        inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    Vector2 share = AlignmentShare(childAlignment);
    // The free space is shared out by the alignment: a height of 300 with 200 needed, a top
    // padding of 10 and a share of 0.5 starts at 60. When the children need more than there is,
    // the difference is negative and a centred stack sticks out at both ends.
    float cursor =
        Along(start, vertical) + (Along(size, vertical) - Along(need, vertical)) * Along(share, vertical);
    for (RectTransform* child : Children()) {
        Vector2 s = PreferredSizeOf(*child);
        // Filling the inner size leaves no free space across, so the alignment then has no effect
        // on that axis.
        if (controlCross) Across(s, vertical) = Across(inner, vertical);
        Vector2 at;
        Along(at, vertical) = cursor;
        Across(at, vertical) = Across(start, vertical) +
                               (Across(inner, vertical) - Across(s, vertical)) * Across(share, vertical);
        Place(*child, at, s);
        cursor += Along(s, vertical) + spacing;
    }
}

}  // namespace engine
