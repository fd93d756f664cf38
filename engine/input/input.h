#pragma once

#include <vector>

#include "engine/core/math.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// A pressed pointer: a finger, or the mouse while its button is held. Positions in screen pixels
// from the top left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    TouchPhase phase = TouchPhase::Began;
};

// One pointer model for mouse and touch. Presses, moves and releases are queued as they come (SDL
// events, a script, a test) and applied at the start of the next frame, before Update: the UI gets
// its presses, clicks and drags, and world colliders under a pressed pointer hear it enter and
// leave them. A pointer released in a frame still counts, in phase Ended, until the next one.
class Input {
public:
    static constexpr int MOUSE = 0;  // fingers are numbered from 1

    static void PressPointer(int pointerId, Vector2 screen);
    static void MovePointer(int pointerId, Vector2 screen);
    static void ReleasePointer(int pointerId, Vector2 screen);
    // Mouse and finger events of SDL become pointer events.
    static void HandleSdlEvent(const SDL_Event& event);
    // Window pixels per window coordinate (high-density screens). Mouse and finger positions are
    // then taken from the top left of the screen's place in the window (Screen::area).
    static void SetPixelRatio(Vector2 ratio);
    // Applies the queued events; the runtime calls it at the start of every frame.
    static void ProcessFrame();

    static int touchCount();
    static Touch GetTouch(int index);
    // A pointer was pressed, or released, in this frame.
    static bool GetPointerDown();
    static bool GetPointerUp();
    // The Back key (Escape on a keyboard) went down in this frame. Queued like the pointer's
    // events, and applied with them.
    static void PressBack();
    static bool GetBackDown();
    // A pointer is held now.
    static bool GetPointerHeld();
    // The first pressed pointer, or the mouse when none is pressed.
    static Vector2 pointerPosition();
    static Vector2 lastPressPosition();
    // Whether the pointer is over a UI widget that takes taps: the pointer whose event is being
    // handled, or else the first pressed one (or the mouse). A pointer that went down on the world,
    // not on a widget, passes under the widgets that stand in the world (on world canvases): for
    // it only screen widgets count, so a sweep over the world goes on beneath them.
    static bool IsPointerOverUI();
    // With multi-touch off only the first finger down counts; others are ignored until it lifts.
    static void SetMultiTouchEnabled(bool enabled);
    static bool multiTouchEnabled();

    // Forgets every pointer and queued event (a test's clean slate).
    static void Reset();
};

}  // namespace engine
