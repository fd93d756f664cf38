#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/affine2.h"
#include "engine/ui/ui_node.h"

namespace engine {

class Canvas;
class Graphic;
class Object;

// Walks the UI: lays it out (rectangles, layout groups) and lists its objects with how each maps
// to the screen. Drawing and hit testing share the walk, so a tap finds what is drawn where it
// lands; no renderer is needed for either.
class UiTree {
public:
    // The active objects of a canvas in draw order (the hierarchy, depth first). `asDrawn` adds
    // what is only for the eye, such as a pressed button's shrink, which taps do not follow.
    static void Collect(const Canvas& canvas, std::vector<UiNode>& nodes, bool asDrawn = false);
    // The graphics that take taps under a screen point, topmost first. Every hit test lays out
    // every canvas, as drawing does.
    static std::vector<Graphic*> Raycast(Vector2 screen);
    // Whether any graphic that takes taps lies under a screen point (on a screen canvas, with
    // `screenCanvasesOnly`): Raycast's answer without its list.
    static bool AnyTapTargetAt(Vector2 screen, bool screenCanvasesOnly);
    // The canvas whose hierarchy holds the object (the outermost one), or null.
    static const Canvas* CanvasAbove(const Object& object);
    // The map from an object's rectangle to the screen; none when it is not under a drawn canvas.
    static std::optional<Affine2> ToScreen(const Object& object);
    // A screen point in the local space of an object's rectangle.
    static std::optional<Vector2> ScreenToLocal(const Object& object, Vector2 screen);
};

}  // namespace engine
