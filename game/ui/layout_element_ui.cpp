#include "game/ui/layout_element_ui.h"

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/pay_button.h"

namespace game {

namespace {
constexpr const char* MAX_LEVEL_TEXT = "Max";
}  // namespace

PayButton* LayoutElementUI::payButton() {
    if (!_payButton && buy) _payButton = buy->object().GetComponent<PayButton>();
    return _payButton.Get();
}

void LayoutElementUI::ShowMaxLevel() {
    if (PayButton* pay = payButton()) engine::Destroy(pay);
    if (buy) {
        buy->onClick.RemoveAllListeners();
        buy->SetInteractable(false);
    }
    if (buyText) buyText->text = MAX_LEVEL_TEXT;
}

void LayoutElementUI::Start() {
    if (tooltipButton) tooltipButton->onClick.AddListener(this, &LayoutElementUI::ShowTooltip);
}

void LayoutElementUI::Update() {
    if (engine::Input::GetPointerDown() && tooltip && tooltip->activeSelf()) tooltip->SetActive(false);
}

void LayoutElementUI::ShowTooltip() {
    if (tooltip && !tooltip->activeSelf()) tooltip->SetActive(true);
}

void LayoutElementUI::RemapReferences(const engine::CloneMap& map) {
    map.Remap(image);
    map.Remap(tooltipButton);
    map.Remap(name);
    map.Remap(buy);
    map.Remap(buyText);
    map.Remap(currentValue);
    map.Remap(upgradeValue);
    map.Remap(tooltip);
    map.Remap(tooltipText);
    map.Remap(_payButton);
}

}  // namespace game
