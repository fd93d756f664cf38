/*
 * Places children in equal cells: Columns picks the column count, ContentSize and Apply derive the
 * rows from it, and Apply aligns the block of cells as a whole within the padding.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

int GridLayoutGroup::Columns(size_t count) const {
    if (columns > 0) return columns;
    const float inner = RectOf(object()).size().x - padding.left - padding.right;
    // A row of n cells has n - 1 gaps, so one extra gap is added to the width: with 320 inside,
    // cells of 100 and gaps of 10, 330 / 110 gives 3.
    const int fit = static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x)));
    // The inner max keeps the clamp's range valid when there are no children.
    return std::clamp(fit, 1, std::max(1, static_cast<int>(count)));
}

Vector2 GridLayoutGroup::ContentSize() const {
    const size_t count = Children().size();
    const int cols = Columns(count);
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows, and no children give 0.
    const int rows = static_cast<int>((count + cols - 1) / cols);
    const float height = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
    return {RectOf(object()).size().x, padding.top + padding.bottom + height};
}

void GridLayoutGroup::Apply() {
    RectTransform& own = RectOf(object());
    if (fitToContent) own.SetSize(ContentSize());
    const auto children = Children();
    if (children.empty()) return;
    const int cols = Columns(children.size());
    // With fewer children than columns, only the cells in use count towards the block that gets
    // aligned.
    const int used = std::min(cols, static_cast<int>(children.size()));
    const int rows = static_cast<int>((children.size() + cols - 1) / cols);
    const Vector2 size = own.size();
    const Vector2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    const Vector2 block{used * cellSize.x + (used - 1) * spacing.x,
                        rows * cellSize.y + (rows - 1) * spacing.y};
    const Vector2 share = AlignmentShare(childAlignment);
    const float x0 = padding.left + (inner.x - block.x) * share.x;
    const float y0 = padding.top + (inner.y - block.y) * share.y;
    for (size_t i = 0; i < children.size(); ++i) {
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        Place(*children[i], {x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y)},
              cellSize);
    }
}

}  // namespace engine
