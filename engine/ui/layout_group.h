#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/alignment.h"

namespace engine {

class Object;
class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Base of the layout groups: they place their active children (in child order) inside their own
// rectangle, less the padding. The UI applies them every frame, top down, before drawing and hit
// testing; children that are groups fitting their content report the size they need.
class LayoutGroup : public Component {
public:
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;
    // The group sizes its own rectangle to its children along the way it stacks them (the
    // content of a scroll view).
    bool fitToContent = false;

    virtual void Apply() = 0;
    // The size the group takes when it fits its content: along the stacking way what the
    // children and padding need, across it its own size.
    virtual Vector2 ContentSize() const = 0;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    std::vector<RectTransform*> Children() const;
    static Vector2 PreferredSizeOf(const RectTransform& child);
    // Puts a child at `topLeft`, measured from the group's top left corner with y down.
    void Place(RectTransform& child, Vector2 topLeft, Vector2 size) const;
    // The vertical and horizontal groups: children one after another along an axis, `spacing`
    // apart, with the size across the axis set to the inner size when `controlCross`.
    Vector2 StackedSize(bool vertical, float spacing) const;
    void Stack(bool vertical, float spacing, bool controlCross);
};

}  // namespace engine
