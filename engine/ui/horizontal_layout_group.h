#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

// Lines the children up left to right, `spacing` apart. With controlChildHeight each child gets
// the group's inner height; otherwise it keeps its own and is aligned by childAlignment.
class HorizontalLayoutGroup : public Copyable<HorizontalLayoutGroup, LayoutGroup> {
public:
    float spacing = 0;
    bool controlChildHeight = false;

    void Apply() override;
    Vector2 ContentSize() const override;
};

}  // namespace engine
