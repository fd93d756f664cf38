#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Image;
class Object;
struct Sprite;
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

    // The list's row number `index`: a copy of `rowTemplate` placed after the rows before it and
    // ahead of whatever closes the list, known by `name` on screen and in the interface's paths
    // alike, with its picture and tooltip. Throws, naming `panel`, when the template carries no
    // LayoutElementUI.
    static LayoutElementUI& CopyRow(engine::Object& rowTemplate, size_t index, const std::string& name,
                                    const std::shared_ptr<const engine::Sprite>& picture,
                                    const std::string& tooltip, const std::string& panel);
    // The rows copied from `rowTemplate` into `container`, in list order.
    static std::vector<LayoutElementUI*> CopiedRows(engine::Object& container,
                                                    const engine::Object* rowTemplate);

    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowTooltip();

    engine::Ref<PayButton> _payButton;
};

}  // namespace game
