#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;
struct Sprite;

// A tappable widget: a press and a release over it is a click. It tints its target graphic by
// state, and while not interactable it looks disabled (tint, and the disabled sprite when one is
// set) and ignores taps.
class Button : public Copyable<Button>, public PointerPressHandler {
public:
    UiEvent<> onClick;
    // The graphic that shows the state; the graphic on the button's own object when unset.
    Ref<Graphic> targetGraphic;
    Color normalColor;
    Color pressedColor{0.82f, 0.82f, 0.82f, 1};
    Color disabledColor{0.75f, 0.75f, 0.75f, 1};
    // Shown instead of the target image's sprite while not interactable (our grey button).
    std::shared_ptr<const Sprite> disabledSprite;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool isPressed() const { return _pressed; }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnEnable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    Graphic* Target() const;
    void UpdateLook();

    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace engine
