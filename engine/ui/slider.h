#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Object;

// A horizontal bar between minValue and maxValue. The fill's rectangle spans from the left of its
// parent (the fill area) to the value, the handle stands at the value; pressing or dragging on
// the slider sets the value while it is interactable. A display-only bar (a level's progress) is
// one that is not interactable.
class Slider : public Copyable<Slider>, public PointerPressHandler, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<Object> fillRect;
    Ref<Object> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return _value; }
    // Clamped (and rounded with wholeNumbers); listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEnable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    bool Set(float value);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);

    float _value = 0;
};

}  // namespace engine
