/*
 * Runs the base class's shared stacking code with the horizontal axis chosen.
 */
#include "engine/ui/horizontal_layout_group.h"

namespace engine {

Vector2 HorizontalLayoutGroup::ContentSize() const {
    return StackedSize(false, spacing);
}

void HorizontalLayoutGroup::Apply() {
    Stack(false, spacing, controlChildHeight);
}

}  // namespace engine
