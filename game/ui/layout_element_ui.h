#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class PayButton;

// One row of the upgrades and skills lists: picture, name, current value and the next level's
// gain, the buy button with its price, and a tooltip that the row's info button opens and the
// next press anywhere closes. A press closes every open tooltip in the frame it begins and the
// info button's tap lands when the finger lifts, so after any tap at most one tooltip is open.
class LayoutElementUI : public engine::Copyable<LayoutElementUI> {
public:
    engine::Ref<engine::Image> image;
    // May be absent: such a row's tooltip never opens.
    engine::Ref<engine::Button> tooltipButton;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Button> buy;
    engine::Ref<engine::Text> buyText;
    engine::Ref<engine::Text> currentValue;
    engine::Ref<engine::Text> upgradeValue;
    engine::Ref<engine::Object> tooltip;
    engine::Ref<engine::Text> tooltipText;

    // The pay button on `buy`, found on first use and again once the one found is gone.
    PayButton* payButton();
    // Nothing more is sold: the buy button reads "Max" and stays shut, its pay button gone so that
    // no change of the wallet makes it pressable again.
    void ShowMaxLevel();

    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowTooltip();

    engine::Ref<PayButton> _payButton;
};

}  // namespace game
