#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/render/font_cache.h"
#include "engine/render/sprite_atlas.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/foundation/colors.h"
#include "game/scenes/panel_layout.h"
#include "game/scenes/panel_rows.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_layers.h"
#include "game/services/adjust_with_ad_banner.h"
#include "game/ui/crystals_panel.h"
#include "game/ui/layout_element_ui.h"
#include "game/ui/panel_manager.h"
#include "game/ui/pay_button.h"
#include "game/ui/skills_panel.h"
#include "game/ui/update_grid_layout_group.h"
#include "game/ui/upgrades_panel.h"
#include "game/ui/upgrades_panel_ui.h"

namespace game {

namespace {

using engine::Vector2;

// The round buttons of the three bottom panels, the size of their picture.
constexpr Vector2 BOTTOM_BUTTON_SIZE{150, 150};
constexpr float BOTTOM_BUTTONS_APART = 340;

// The upgrade pictures, named as the types they stand for.
constexpr std::array<std::array<const char*, 2>, 6> UPGRADE_PICTURES = {{
    {"PlayersPowerOfDestroyingBlocks", "upgrades/players_power_of_destroying_blocks"},
    {"ChancesForSuperBlock", "upgrades/chances_for_super_block"},
    {"Experience", "upgrades/experience"},
    {"BetterBlocks", "upgrades/better_blocks"},
    {"RewardForDestroyingSuperBlock", "upgrades/reward_for_destroying_super_block"},
    {"TimeOfShowingSuperBlock", "upgrades/time_of_showing_super_block"},
}};

engine::RectTransform& Rect(engine::Object& object) {
    return engine::RectOf(object);
}

// The content of the upgrades panel: a list over the bottom frame's body, which scrolls where the
// screen is too short for all six rows.
engine::Object* BuildUpgradesContent(engine::Object* parent) {
    engine::Object* root = engine::Ui::Create("Upgrades", parent);
    PanelLayout::OverBottomFrame(*root);

    engine::ScrollView* list = PanelRows::BuildList(root);
    auto* ui = root->AddComponent<UpgradesPanelUI>();
    ui->container = list->content;
    ui->upgradeTemplate = PanelRows::BuildRowTemplate(list->content.Get(), "Upgrade");
    return root;
}

engine::Button* BottomButton(engine::Object* row, const std::string& name, const std::string& icon) {
    engine::Button* button = engine::Ui::CreateButton(row, name, "ui/button_round", BOTTOM_BUTTON_SIZE);
    // Shrunk on tall screens about their top edge, so that the grid moving down for them leaves
    // the same room under them.
    Rect(button->object()).SetPivot({0.5f, 1});
    engine::Image* picture = engine::Ui::CreateImage(&button->object(), "Icon", icon, {102, 102});
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    // The button's face is 5 units above the sprite's centre.
    Rect(picture->object()).SetAnchoredPosition({0, 5});
    return button;
}

}  // namespace

void Scenes::RegisterUpgradesPanel() {
    engine::Resources::Register(std::string(PanelManager::PANELS_DIRECTORY) + "Upgrades",
                                BuildUpgradesContent);
}

UpgradesPanel& Scenes::BuildUpgradesPanel(engine::Object* panelsCanvas) {
    engine::Object* container = PanelLayout::BottomPanelContainer(panelsCanvas, "Upgrades panel");
    auto* panel = container->AddComponent<UpgradesPanel>();
    for (const auto& [type, sprite] : UPGRADE_PICTURES)
        panel->sprites.push_back({type, engine::SpriteAtlas::Get(sprite)});
    return *panel;
}

void Scenes::BuildBottomButtons(UpgradesPanel& upgrades, SkillsPanel& skills, CrystalsPanel& crystals) {
    engine::Canvas* canvas = engine::Ui::CreateCanvas("Bottom buttons");
    canvas->sortingOrder = ScreenLayer::MAIN_SCREEN;
    engine::Object* row = engine::Ui::Create("Buttons", &canvas->object());
    Rect(*row).Stretch();
    row->AddComponent<AdjustWithAdBanner>();
    // One row of three across the middle, close over the banner (which keeps them clear of the
    // screen's edge) and below the camera's move buttons: centres 340 apart, 90 above the bottom.
    auto* grid = row->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = BOTTOM_BUTTON_SIZE;
    grid->spacing = {BOTTOM_BUTTONS_APART - BOTTOM_BUTTON_SIZE.x, 0};
    grid->columns = 3;
    grid->childAlignment = engine::Alignment::LowerCenter;
    grid->padding.bottom = 90 - BOTTOM_BUTTON_SIZE.y / 2;
    row->AddComponent<UpdateGridLayoutGroup>();

    engine::Button* upgradesButton = BottomButton(row, "Upgrades", "icons/upgrades");
    upgradesButton->onClick.AddListener(&upgrades, &UpgradesPanel::ShowOrClosePanel);
    upgrades.bottomButton = &upgradesButton->object();
    engine::Button* skillsButton = BottomButton(row, "Skills", "icons/skills");
    skillsButton->onClick.AddListener(&skills, &SkillsPanel::ShowOrClosePanel);
    skills.bottomButton = &skillsButton->object();
    engine::Button* crystalsButton = BottomButton(row, "Crystals", "icons/crystals_shop");
    crystalsButton->onClick.AddListener([panel = engine::Ref<CrystalsPanel>(&crystals)] {
        if (panel) panel->ShowOrClosePanel(false);
    });
    crystals.bottomButton = &crystalsButton->object();
}

}  // namespace game
