#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

// Places the children in cells of one size, row by row from the top left. `columns` fixes the
// number of columns; 0 fits as many as the width takes.
class GridLayoutGroup : public Copyable<GridLayoutGroup, LayoutGroup> {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    int columns = 0;

    void Apply() override;
    Vector2 ContentSize() const override;

private:
    int Columns(size_t count) const;
};

}  // namespace engine
