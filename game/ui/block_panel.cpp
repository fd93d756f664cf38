#include "game/ui/block_panel.h"

#include <stdexcept>
#include <utility>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "game/mine/tunnels_manager.h"
#include "game/ui/block_panel_ui.h"
#include "game/ui/panel_manager.h"

namespace game {

void BlockPanel::ShowPanel(std::shared_ptr<const engine::Sprite> unlockedBlock) {
    PanelManager& manager = PanelManager::Instance();
    // A panel still open from an earlier ore has to go first, so that the new picture takes its
    // place.
    manager.TryToClosePanel(Panel::Block);
    manager.ShowPanel({
        .container = &object(),
        .backgroundType = Background::Medium,
        .panelType = Panel::Block,
        .showAnimation = true,
        .direction = Direction::Right,
        .panelContent =
            [unlockedBlock = std::move(unlockedBlock)](engine::Object& panel) {
                // The picture is set on the content the manager hands over, and the callback holds
                // its own share of the sprite until then.
                auto* ui = panel.GetComponent<BlockPanelUI>();
                if (!ui) throw std::logic_error("The block panel's content has no BlockPanelUI.");
                if (ui->block) ui->block->sprite = unlockedBlock;
            },
    });
}

void BlockPanel::OnEnable() {
    TunnelsManager::newOre.Subscribe(
        EventListener<std::shared_ptr<const engine::Sprite>>::Of(this, &BlockPanel::ShowPanel));
}

void BlockPanel::OnDisable() {
    TunnelsManager::newOre.Unsubscribe(
        EventListener<std::shared_ptr<const engine::Sprite>>::Of(this, &BlockPanel::ShowPanel));
}

void BlockPanel::Update() {
    if (engine::Input::GetPointerDown()) PanelManager::Instance().TryToClosePanel(Panel::Block);
}

}  // namespace game
