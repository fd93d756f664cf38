/*
 * Keeps a number within a range and shows it by moving the anchors of the fill and the handle.
 * Pointer presses and drags become a share of the track's width, then a value, and go through
 * SetValue like a call from code. Set does the shared work and reports whether the value changed,
 * which decides if listeners are told.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"

namespace engine {

bool Slider::Set(float value) {
    // Accepts the bounds in either order, as std::clamp needs the lower one first.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == _value) return false;
    _value = v;
    UpdateVisuals();
    return true;
}

void Slider::SetValue(float value) {
    if (Set(value)) onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. A reversed range works too: from 10 to 0, the value 4
    // gives 0.6.
    return maxValue == minValue ? 0 : std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (fillRect) RectOf(*fillRect).SetAnchors({0, 0}, {n, 1});
    if (handleRect) RectOf(*handleRect).SetAnchors({n, 0}, {n, 1});
}

void Slider::SetFromPointer(Vector2 screen) {
    if (!interactable) return;
    // The track is the fill's parent (the fill area), or the slider itself.
    const Object* track = fillRect && fillRect->parent() ? fillRect->parent() : &object();
    const auto local = UiTree::ScreenToLocal(*track, screen);
    if (!local) return;
    const Rect r = RectOf(*track).rect();
    if (r.width <= 0) return;
    // r.x is the track's left edge relative to its pivot. On a track 200 wide with r.x at -100, a
    // local x of 50 gives 0.75.
    SetValue(minValue + (maxValue - minValue) * std::clamp((local->x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEvent& event) {
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    SetFromPointer(event.position);
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::RemapReferences(const CloneMap& map) {
    map.Remap(fillRect);
    map.Remap(handleRect);
    onValueChanged.RemapReferences(map);
}

}  // namespace engine
