#include "game/ui/layout_element_ui.h"

#include <stdexcept>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/locale/language.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/pay_button.h"

namespace game {

namespace {
constexpr const char* MAX_LEVEL_TEXT = engine::Msg("Max");
}  // namespace

PayButton* LayoutElementUI::payButton() {
    if (!_payButton && buy) _payButton = buy->object().GetComponent<PayButton>();
    return _payButton.Get();
}

void LayoutElementUI::ShowMaxLevel() {
    if (PayButton* pay = payButton()) engine::Destroy(pay);
    if (buy) {
        // The purchase listeners go as well as the pay button, so a click cannot start another
        // purchase.
        buy->onClick.RemoveAllListeners();
        buy->SetInteractable(false);
    }
    if (buyText) buyText->text = MAX_LEVEL_TEXT;
}

LayoutElementUI& LayoutElementUI::CopyRow(engine::Object& rowTemplate, size_t index, const std::string& name,
                                          const std::shared_ptr<const engine::Sprite>& picture,
                                          const std::string& tooltip, const std::string& panel) {
    engine::Object* copy = engine::Object::Instantiate(rowTemplate, rowTemplate.parent());
    // With the template at sibling 2, rows 0 and 1 land at 3 and 4. This holds when rows are
    // copied in ascending index, each pushing later siblings back by one.
    copy->SetSiblingIndex(rowTemplate.SiblingIndex() + 1 + index);
    copy->SetName(name);
    auto* row = copy->GetComponent<LayoutElementUI>();
    if (!row) throw std::logic_error("The " + panel + " panel's row has no LayoutElementUI.");
    if (row->name) row->name->text = name;
    if (row->image) row->image->sprite = picture;
    if (row->tooltipText) row->tooltipText->text = tooltip;
    return *row;
}

std::vector<LayoutElementUI*> LayoutElementUI::CopiedRows(engine::Object& container,
                                                          const engine::Object* rowTemplate) {
    std::vector<LayoutElementUI*> rows;
    for (engine::Object* child : container.children()) {
        auto* row = child->GetComponent<LayoutElementUI>();
        // Children without the component, such as a closing element, are skipped. The template
        // carries it too, so it is told apart by address.
        if (row && child != rowTemplate) rows.push_back(row);
    }
    return rows;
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

// Points a clone's references at its own widgets instead of the template's. A reference field
// added to the class needs its line here as well.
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
