/*
 * Multiplies a graphic's colour, state tint and node alpha into one.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/ui_node.h"

namespace engine {

Color Graphic::DrawColor(const UiNode& node) const {
    Color c = color * _stateTint;
    c.a *= node.alpha;
    return c;
}

}  // namespace engine
