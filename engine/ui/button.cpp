/*
 * Keeps the look of a target graphic in step with two flags, interactable and pressed: handlers
 * that change a flag end in UpdateLook, which works out tint and sprite afresh from both.
 */
#include "engine/ui/button.h"

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {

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
