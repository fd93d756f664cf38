#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Object;

// A vertical list that the finger drags, with inertia after release. `content` is a child of
// `viewport` (the scroll view's own object when unset), which masks it; the content moves
// between its top at the viewport's top and its bottom at the viewport's bottom. The normalised
// position is 1 at the top and 0 at the bottom.
class ScrollView : public Copyable<ScrollView>, public DragHandler {
public:
    Ref<Object> content;
    Ref<Object> viewport;
    bool inertia = true;
    // Share of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    UiEvent<float> onValueChanged;

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    const Object* Viewport() const;
    float ScrollableHeight() const;
    // How far the content has moved up from resting at the top.
    float Offset() const;
    void SetOffset(float offset);

    bool _dragging = false;
    float _velocity = 0;
    float _dragStartY = 0;
    float _dragStartOffset = 0;
    float _lastOffset = 0;
};

}  // namespace engine
