/*
 * Measures and places through the same base class stacking with the same spacing, so both agree.
 */
#include "engine/ui/vertical_layout_group.h"

namespace engine {

Vector2 VerticalLayoutGroup::ContentSize() const {
    return StackedSize(true, spacing);
}

void VerticalLayoutGroup::Apply() {
    Stack(true, spacing, controlChildWidth);
}

}  // namespace engine
