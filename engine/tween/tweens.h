#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Component;
class Graphic;
class Object;
class SpriteRenderer;

// Starts and runs tweens. A tween takes its start value when it starts (after its delay), runs
// once per frame after the routines on game time (or real time), and stops for good when its
// target is destroyed. The default easing is OutQuad.
class Tweens {
public:
    // World position, local position, and a local move by an offset that adds to whatever else
    // moves the object in the meantime (moves that overlap add up).
    static Tween Move(Object& target, Vector3 to, float duration);
    static Tween LocalMove(Object& target, Vector3 to, float duration);
    static Tween MoveBy(Object& target, Vector3 by, float duration);
    // The anchored position of a UI object.
    static Tween AnchoredMove(Object& target, Vector2 to, float duration);
    static Tween Scale(Object& target, Vector3 to, float duration);
    static Tween Scale(Object& target, float to, float duration);
    static Tween Color(SpriteRenderer& target, engine::Color to, float duration);
    static Tween Color(Graphic& target, engine::Color to, float duration);
    static Tween Alpha(SpriteRenderer& target, float to, float duration);
    static Tween Alpha(Graphic& target, float to, float duration);
    static Tween Alpha(CanvasGroup& target, float to, float duration);

    // Kills the tweens of the object and of its components; returns how many there were.
    static int Kill(const Object& target, bool complete = false);
    static int Kill(const Component& target, bool complete = false);
    static bool IsTweening(const Object& target);
    static bool IsTweening(const Component& target);

    // Advances every tween by this frame's time; the runtime calls it once per frame.
    static void Update();
    static size_t ActiveCount();
    // Drops every tween (a test's clean slate).
    static void Clear();
};

}  // namespace engine
