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
    target->SetStateTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
    if (auto* image = dynamic_cast<Image*>(target); image && disabledSprite) {
        image->SetStateSprite(interactable_ ? nullptr : disabledSprite);
    }
}

void Button::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    if (!interactable) pressed_ = false;
    UpdateLook();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable_) return;
    pressed_ = true;
    UpdateLook();
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    UpdateLook();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable_) onClick.Invoke();
}

void Button::OnEnable() {
    pressed_ = false;
    UpdateLook();
}

void Button::RemapReferences(const CloneMap& map) {
    map.Remap(targetGraphic);
    onClick.RemapReferences(map);
}

}  // namespace engine
