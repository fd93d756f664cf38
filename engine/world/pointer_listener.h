#pragma once

namespace engine {

// A component on an object with a BoxCollider2D that hears a pressed pointer (a finger, or the
// mouse with its button held) come over the collider and leave it. A tap enters and then leaves;
// a finger sliding across several colliders enters and leaves each of them once.
class PointerListener {
public:
    virtual ~PointerListener() = default;
    virtual void OnPointerEnter() {}
    virtual void OnPointerLeave() {}
};

}  // namespace engine
