#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/render/font_cache.h"
#include "engine/render/sprite_atlas.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/foundation/colors.h"
#include "game/scenes/panel_layout.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_layers.h"
#include "game/services/adjust_with_ad_banner.h"
#include "game/ui/crystals_panel.h"
#include "game/ui/layout_element_ui.h"
#include "game/ui/panel_manager.h"
#include "game/ui/pay_button.h"
#include "game/ui/upgrades_panel.h"
#include "game/ui/upgrades_panel_ui.h"

namespace game {

namespace {

using engine::Vector2;

const engine::Color INK = engine::Color::FromRgb(0x3B2416);
// The list sits inside the frame's parchment and below its close button, so rows scrolled up
// never cover that button.
constexpr float LIST_LEFT = 40, LIST_RIGHT = 40, LIST_TOP = 76, LIST_BOTTOM = 28;
// Room above the first row for its tooltip, which rises above its row.
constexpr float LIST_TOP_PADDING = 30;
constexpr float ROW_HEIGHT = 150;
constexpr float ROW_SPACING = 10;
constexpr Vector2 PICTURE_SIZE{116, 116};
constexpr Vector2 INFO_SIZE{64, 64};
constexpr Vector2 BUY_SIZE{290, 90};
constexpr Vector2 TOOLTIP_SIZE{820, 120};
// Where the tooltip's tail ends, from its lower left corner: the sprite draws it there.
constexpr Vector2 TOOLTIP_TAIL{46, 8};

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

// Fills the parent less the given margins.
void Inset(engine::Object& object, float left, float right, float top, float bottom) {
    engine::RectTransform& rect = Rect(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({-(left + right), -(top + bottom)});
    rect.SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

// A text whose box starts at `left` (from the row's centre) and runs `width` to the right.
engine::Text* RowText(engine::Object* row, const std::string& name, float size, float left, float width,
                      float y, engine::Color color) {
    engine::Text* text = engine::Ui::CreateText(row, name, "", size, {width, size * 1.5f});
    text->alignment = engine::Alignment::MiddleLeft;
    text->color = color;
    Rect(text->object()).SetAnchoredPosition({left + width / 2, y});
    return text;
}

// One upgrade: the picture on the left; the name across the top; below it the info button, the
// current value, the next level's gain and the buy button with the price.
engine::Object* BuildRowTemplate(engine::Object* list) {
    engine::Image* card = engine::Ui::CreateImage(list, "Upgrade", "ui/pill", {0, ROW_HEIGHT});
    engine::Object* row = &card->object();
    auto* element = row->AddComponent<LayoutElementUI>();
    const float left = -(1080 - LIST_LEFT - LIST_RIGHT) / 2;  // the row's left edge

    element->image = engine::Ui::CreateImage(row, "Picture", "", PICTURE_SIZE);
    element->image->preserveAspect = true;
    element->image->raycastTarget = false;
    Rect(element->image->object()).SetAnchoredPosition({left + 30 + PICTURE_SIZE.x / 2, 0});

    const float textLeft = left + 184;
    element->name = RowText(row, "Name", 34, textLeft, 760, 34, INK);

    const Vector2 info{textLeft + INFO_SIZE.x / 2, -36};
    element->tooltipButton = engine::Ui::CreateButton(row, "Info", "ui/button_info", INFO_SIZE);
    Rect(element->tooltipButton->object()).SetAnchoredPosition(info);

    element->currentValue = RowText(row, "Value", 50, info.x + 52, 150, info.y, Colors::white);
    element->currentValue->font = engine::FontCache::NUMBERS_FONT;
    element->currentValue->outlineWidth = 6;
    element->upgradeValue = RowText(row, "Gain", 46, info.x + 210, 130, info.y, Colors::green);
    element->upgradeValue->font = engine::FontCache::NUMBERS_FONT;
    element->upgradeValue->outlineWidth = 6;
    element->upgradeValue->outlineColor = engine::Color::FromRgb(0x1E5A24);

    element->buy = engine::Ui::CreateButton(row, "Buy", "ui/button_buy", BUY_SIZE);
    element->buy->disabledSprite = engine::SpriteAtlas::Get("ui/button_disabled");
    Rect(element->buy->object()).SetAnchoredPosition({-left - 24 - BUY_SIZE.x / 2, info.y + 6});
    element->buy->object().AddComponent<PayButton>();
    element->buyText =
        engine::Ui::CreateText(&element->buy->object(), "Price", "", 48, {BUY_SIZE.x - 30, 80});
    element->buyText->font = engine::FontCache::NUMBERS_FONT;
    element->buyText->color = Colors::white;
    element->buyText->outlineWidth = 5;
    Rect(element->buyText->object()).SetAnchoredPosition({0, 4});

    // The bubble rises from the info button with its tail on the button's top edge.
    engine::Image* bubble = engine::Ui::CreateImage(row, "Tooltip", "ui/tooltip", TOOLTIP_SIZE);
    bubble->raycastTarget = false;
    const Vector2 tail{info.x, info.y + INFO_SIZE.y / 2 - 2};
    Rect(bubble->object())
        .SetAnchoredPosition(
            {tail.x - TOOLTIP_TAIL.x + TOOLTIP_SIZE.x / 2, tail.y - TOOLTIP_TAIL.y + TOOLTIP_SIZE.y / 2});
    element->tooltip = &bubble->object();
    element->tooltipText =
        engine::Ui::CreateText(&bubble->object(), "Text", "", 28, {TOOLTIP_SIZE.x - 66, 84});
    element->tooltipText->color = INK;
    element->tooltipText->wrap = true;
    element->tooltipText->alignment = engine::Alignment::MiddleLeft;
    // The body runs from 4 below the top to 32 above the bottom, where the tail begins.
    Rect(element->tooltipText->object()).SetAnchoredPosition({-1, 14});
    bubble->object().SetActive(false);
    return row;
}

// The content of the upgrades panel: a list over the bottom frame's body, which scrolls where the
// screen is too short for all six rows.
engine::Object* BuildUpgradesContent(engine::Object* parent) {
    engine::Object* root = engine::Ui::Create("Upgrades", parent);
    PanelLayout::OverBottomFrame(*root);

    engine::ScrollView* list = engine::Ui::CreateScrollView(root, "List", {}, ROW_SPACING);
    Inset(list->object(), LIST_LEFT, LIST_RIGHT, LIST_TOP, LIST_BOTTOM);
    auto* layout = list->content->GetComponent<engine::VerticalLayoutGroup>();
    layout->padding.top = LIST_TOP_PADDING;
    layout->padding.bottom = ROW_SPACING;

    auto* ui = root->AddComponent<UpgradesPanelUI>();
    ui->container = list->content;
    ui->upgradeTemplate = BuildRowTemplate(list->content.Get());
    return root;
}

engine::Button* BottomButton(engine::Object* row, const std::string& name, const std::string& icon, float x) {
    engine::Button* button = engine::Ui::CreateButton(row, name, "ui/button_round", {});
    engine::RectTransform& rect = Rect(button->object());
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    // Close over the banner, which keeps them clear of the screen's edge, and below the camera's
    // move buttons.
    rect.SetAnchoredPosition({x, 90});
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

void Scenes::BuildBottomButtons(PanelManager& panels, UpgradesPanel& upgrades, CrystalsPanel& crystals) {
    engine::Canvas* canvas = engine::Ui::CreateCanvas("Bottom buttons");
    canvas->sortingOrder = ScreenLayer::MAIN_SCREEN;
    engine::Object* row = engine::Ui::Create("Buttons", &canvas->object());
    Rect(*row).Stretch();
    row->AddComponent<AdjustWithAdBanner>();

    engine::Button* upgradesButton = BottomButton(row, "Upgrades", "icons/upgrades", -340);
    upgradesButton->onClick.AddListener(&upgrades, &UpgradesPanel::ShowOrClosePanel);
    upgrades.bottomButton = &upgradesButton->object();
    // Its panel is still to come: until then it stays grey and opens nothing.
    engine::Button* skillsButton = BottomButton(row, "Skills", "icons/skills", 0);
    skillsButton->disabledColor = engine::Color(0.45f, 0.45f, 0.45f, 0.75f);
    skillsButton->SetInteractable(false);
    panels.SetBottomButton(Panel::Skills, &skillsButton->object());
    engine::Button* crystalsButton = BottomButton(row, "Crystals", "icons/crystals_shop", 340);
    crystalsButton->onClick.AddListener([panel = engine::Ref<CrystalsPanel>(&crystals)] {
        if (panel) panel->ShowOrClosePanel(false);
    });
    crystals.bottomButton = &crystalsButton->object();
}

}  // namespace game
