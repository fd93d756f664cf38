#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

// Stacks the children top down, `spacing` apart. With controlChildWidth each child gets the
// group's inner width; otherwise it keeps its own and is aligned by childAlignment.
class VerticalLayoutGroup : public Copyable<VerticalLayoutGroup, LayoutGroup> {
public:
    float spacing = 0;
    bool controlChildWidth = false;

    void Apply() override;
    Vector2 ContentSize() const override;
};

}  // namespace engine
