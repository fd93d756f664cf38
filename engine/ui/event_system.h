#pragma once

#include "engine/core/math.h"

namespace engine {

class Component;

// Hands pointers to the UI: hit testing picks the topmost graphic that takes taps, and presses,
// clicks and drags go to the widgets above it (see PointerPressHandler, DragHandler). The input
// layer feeds it; positions are screen pixels.
class EventSystem {
public:
    static void PointerDown(int pointerId, Vector2 screen);
    static void PointerMove(int pointerId, Vector2 screen);
    static void PointerUp(int pointerId, Vector2 screen);
    // Lets go of every pointer without clicks (the application lost focus).
    static void CancelAll();

    static bool IsOverUI(Vector2 screen);
    // Over a widget of a screen canvas that takes taps; the widgets that stand in the world (on
    // world canvases) do not count.
    static bool IsOverScreenUI(Vector2 screen);
    // The widget a press at this point goes to (see PointerPressHandler), or null.
    static Component* PressTargetAt(Vector2 screen);
    // How far a press moves before it is a drag: 2 % of the screen's width.
    static float DragThreshold();
};

}  // namespace engine
