#include "engine/ui/button.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {

namespace {

bool& PressMotion() {
    static bool on = true;
    return on;
}

}  // namespace

void Button::SetPressMotion(bool on) {
    PressMotion() = on;
}

float Button::pressScale() const {
    if (!PressMotion()) return 1;
    if (_pressed) return PRESS_SCALE;
    if (_releasedAt < 0) return 1;
    const double t = (Time::unscaledTimeAsDouble() - _releasedAt) / RELEASE_SECONDS;
    if (t >= 1) return 1;
    // Out quadratically: most of the way back in the first frames.
    const float eased = static_cast<float>(1 - (1 - t) * (1 - t));
    return PRESS_SCALE + (1 - PRESS_SCALE) * eased;
}

Graphic* Button::Target() const {
    if (targetGraphic) return targetGraphic.Get();
    return object().GetComponent<Graphic>();
}

void Button::UpdateLook() {
    Graphic* target = Target();
    if (!target) return;
    target->SetStateTint(!_interactable ? disabledColor : _pressed ? pressedColor : normalColor);
    if (auto* image = dynamic_cast<Image*>(target); image && disabledSprite) {
        // Null takes the override off, and the image's own sprite, never overwritten here, shows
        // again.
        image->SetStateSprite(_interactable ? nullptr : disabledSprite);
    }
}

void Button::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    _interactable = interactable;
    // Drops a press in progress, so enabling the button again before the release does not bring
    // back the pressed tint.
    if (!interactable) _pressed = false;
    UpdateLook();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!_interactable) return;
    _pressed = true;
    UpdateLook();
}

void Button::OnPointerUp(const PointerEvent&) {
    if (_pressed) _releasedAt = Time::unscaledTimeAsDouble();
    _pressed = false;
    UpdateLook();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (_interactable) onClick.Invoke();
}

void Button::OnEnable() {
    _pressed = false;
    UpdateLook();
}

void Button::RemapReferences(const CloneMap& map) {
    map.Remap(targetGraphic);
    onClick.RemapReferences(map);
}

}  // namespace engine
