#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// An axis-aligned box in the world that pointers are tested against; its PointerListener
// components are told when a pressed pointer enters and leaves it.
class BoxCollider2D : public Copyable<BoxCollider2D> {
public:
    // In the object's local units, centred on its position plus `offset`.
    Vector2 size{1, 1};
    Vector2 offset{};

    Rect WorldBounds() const;
    bool OverlapPoint(Vector2 world) const;
    // Of the enabled colliders under a world point, the one whose object is drawn on top: the
    // highest sorting order of its sprite, then the one created last. Null when there is none.
    static BoxCollider2D* TopmostAt(Vector2 world);

    void NotifyEnter();
    void NotifyLeave();

    void OnEnable() override;
    void OnDisable() override;

private:
    // The bounds last worked out, for as long as no transform changes: a sweep asks for every
    // collider's at each step.
    struct Memo {
        Memo() = default;
        // A copy works out its own.
        Memo(const Memo&) {}
        Memo& operator=(const Memo&) { return *this = Memo(); }
        Memo& operator=(Memo&&) = default;
        uint64_t at = 0;
        Vector2 size, offset;
        Rect bounds;
    };
    mutable Memo _memo;
};

}  // namespace engine
