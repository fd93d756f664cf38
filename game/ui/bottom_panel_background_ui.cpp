#include "game/ui/bottom_panel_background_ui.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/panel_manager.h"

namespace game {

namespace {
// Each tab shows its panel's picture on a child of this name; the open panel's tab shows the
// title picture in its place.
constexpr const char* TAB_ICON = "Icon";
}  // namespace

// Null for a panel without a tab here as well as for a tab that is not assigned, so callers check
// the result.
engine::Button* BottomPanelBackgroundUI::Tab(Panel panel) const {
    switch (panel) {
        case Panel::Upgrades:
            return upgrades.Get();
        case Panel::Skills:
            return skills.Get();
        case Panel::Crystals:
            return crystals.Get();
        default:
            return nullptr;
    }
}

void BottomPanelBackgroundUI::UpdateBottomPanelButtons(Panel panel) {
    for (Panel kind : PanelManager::BOTTOM_PANELS) {
        if (engine::Button* tab = Tab(kind)) {
            tab->onClick.AddListener([kind] {
                if (auto* manager = PanelManager::InstanceIfAlive()) manager->ToggleBottomPanel(kind);
            });
        }
    }
    // From the last to the first, so that the tabs keep their order beneath the frame.
    for (auto kind = PanelManager::BOTTOM_PANELS.rbegin(); kind != PanelManager::BOTTOM_PANELS.rend();
         ++kind) {
        engine::Button* tab = Tab(*kind);
        if (*kind == panel || !tab) continue;
        engine::Object& object = tab->object();
        engine::Object* grandparent = object.parent() ? object.parent()->parent() : nullptr;
        if (!grandparent) continue;
        object.SetParent(grandparent);
        object.SetAsFirstSibling();
    }
    if (tabStrip) tabStrip->SetAsFirstSibling();

    engine::Button* own = Tab(panel);
    if (!own) return;
    engine::RectTransform& rect = engine::RectOf(own->object());
    if (activeTabSprite) {
        if (auto* image = own->object().GetComponent<engine::Image>()) image->sprite = activeTabSprite;
        rect.SetSizeDelta(rect.sizeDelta() + activeTabGrowth);
    }
    if (!titleImage) return;
    engine::Object* icon = own->object().Find(TAB_ICON);
    engine::Object& title = titleImage->object();
    title.SetParent(&own->object());
    if (icon) {
        engine::RectOf(title).SetAnchors(engine::RectOf(*icon).anchorMin(),
                                         engine::RectOf(*icon).anchorMax());
        engine::RectOf(title).SetAnchoredPosition(engine::RectOf(*icon).anchoredPosition());
        icon->SetActive(false);
    }
}

void BottomPanelBackgroundUI::UpdateTitleImage(Panel panel) {
    if (!titleImage) return;
    switch (panel) {
        case Panel::Upgrades:
            titleImage->sprite = upgradeSprite;
            break;
        case Panel::Skills:
            titleImage->sprite = skillsSprite;
            break;
        case Panel::Crystals:
            titleImage->sprite = crystalsSprite;
            break;
        default:
            break;
    }
}

}  // namespace game
