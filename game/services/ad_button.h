#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/locale/language.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

// Makes a button that offers a rewarded ad pressable exactly while one can be watched, and says
// so on the grey button while none can. The screen that owns the button binds the action that
// shows the ad; a tap also turns the button off at once, so a second tap in the same moment asks
// for nothing.
class AdButton : public engine::Copyable<AdButton> {
public:
    static constexpr const char* NO_AD_TEXT = engine::Msg("No ad right now");

    // The button it sits on; the one on its own object when unset.
    engine::Ref<engine::Button> button;
    // Shows NO_AD_TEXT while no ad can be watched; when unset, a label across the button is made.
    engine::Ref<engine::Text> noAdLabel;
    // What the button offers while an ad can be watched (its words, its icon): hidden while
    // NO_AD_TEXT stands in their place, so the two are never drawn over each other.
    std::vector<engine::Ref<engine::Object>> offer;

    void UpdateButton();

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnClick();
};

}  // namespace game
