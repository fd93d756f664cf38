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
// set) and ignores taps. A press also shrinks it at once, and it springs back when let go, in real
// time whatever the time scale; only the drawing shrinks, taps still find its whole rectangle.
class Button : public Copyable<Button>, public PointerPressHandler {
public:
    // How small a held button is drawn, and how long it takes to come back (real seconds).
    static constexpr float PRESS_SCALE = 0.9f;
    static constexpr float RELEASE_SECONDS = 0.12f;
    // With reduced motion a press only tints.
    static void SetPressMotion(bool on);

    UiEvent<> onClick;
    // The graphic that shows the state; the graphic on the button's own object when unset.
    Ref<Graphic> targetGraphic;
    Color normalColor;
    Color pressedColor{0.82f, 0.82f, 0.82f, 1};
    // Grey and a little see-through: plainly off next to the buttons that can be pressed.
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.8f};
    // Shown instead of the target image's sprite while not interactable (our grey button).
    std::shared_ptr<const Sprite> disabledSprite;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool isPressed() const { return _pressed; }
    // The scale the button is drawn at now: PRESS_SCALE while held, easing back to 1 after.
    float pressScale() const;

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
    double _releasedAt = -1;  // real time of the last release of a press; < 0 before any
};

}  // namespace engine
