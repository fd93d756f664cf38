#pragma once

#include "engine/core/math.h"

namespace engine {

// A pointer as the UI hands it to widgets. Positions in screen pixels.
struct PointerEvent {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;  // since the previous event of this pointer
};

// Widgets that react to presses. A press goes to the nearest object, from the one tapped up
// through its parents, that has such a component; a click is a press and a release over that
// same object.
class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
};

// Widgets that follow a dragging pointer. Once a press moves farther than the drag threshold, the
// nearest drag handler takes it over; a different press handler then loses it (no click), so a
// button in a scroll view does not fire when the list is dragged.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
