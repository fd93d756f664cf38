#include <string>

#include "engine/core/object.h"
#include "engine/locale/language.h"
#include "engine/render/font_cache.h"
#include "engine/render/sprite_atlas.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/foundation/colors.h"
#include "game/foundation/displayed_amount.h"
#include "game/foundation/sprites.h"
#include "game/scenes/panel_layout.h"
#include "game/scenes/scenes.h"
#include "game/services/ad_button.h"
#include "game/ui/crystals_panel.h"
#include "game/ui/crystals_panel_ui.h"
#include "game/ui/panel_manager.h"
#include "game/ui/pay_button.h"
#include "game/ui/pulse_loop_animator.h"
#include "game/ui/top_bar.h"

namespace game {

namespace {

using engine::Vector2;

// The rows stand under the frame's top border and its close button, one card each, so that all
// three fit above the banner on a 4:3 screen (780 canvas units of frame, less the banner).
constexpr float ROWS_TOP = 96;
constexpr float ROW_SPACING = 14;
constexpr Vector2 ROW_SIZE{968, 160};
constexpr Vector2 ROW_BUTTON_SIZE{310, 124};
constexpr float ROW_BUTTON_X = ROW_SIZE.x / 2 - 22 - ROW_BUTTON_SIZE.x / 2;
constexpr float ICON_X = -ROW_SIZE.x / 2 + 88;
// The texts beside the icon: the title on the upper line, the amount on the lower one.
constexpr float TEXT_LEFT = -ROW_SIZE.x / 2 + 168;
constexpr float TEXT_WIDTH = ROW_BUTTON_X - ROW_BUTTON_SIZE.x / 2 - 16 - TEXT_LEFT;

engine::Text* RowText(engine::Object* parent, const std::string& name, const std::string& text, float size,
                      float height, float centreY) {
    engine::Text* label = engine::Ui::CreateText(parent, name, text, size, {TEXT_WIDTH, height});
    engine::RectOf(label->object()).SetAnchoredPosition({TEXT_LEFT + TEXT_WIDTH / 2, centreY});
    return label;
}

// A card of the list with its picture and title; the caller adds the amount and the button.
engine::Image* Row(engine::Object* rows, const std::string& name, const std::string& icon,
                   const std::string& title) {
    engine::Image* card = engine::Ui::CreateImage(rows, name, "ui/pill", ROW_SIZE);
    engine::Image* picture = engine::Ui::CreateImage(&card->object(), "Icon", icon, {112, 112});
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    engine::RectOf(picture->object()).SetAnchoredPosition({ICON_X, 0});
    engine::Text* heading = RowText(&card->object(), "Title", title, 40, 56, 40);
    heading->alignment = engine::Alignment::MiddleLeft;
    heading->color = Colors::ink;
    return card;
}

// The amount sits on the row's lower line; a text that starts with a line break keeps it there.
engine::Text* Amount(engine::Object* row, const std::string& name, const std::string& text) {
    engine::Text* amount = RowText(row, name, text, 50, 124, -6);
    amount->alignment = engine::Alignment::LowerLeft;
    amount->font = engine::FontCache::NUMBERS_FONT;
    amount->outlineWidth = 5;
    return amount;
}

engine::Button* RowButton(engine::Object* row, const std::string& name) {
    engine::Button* button = engine::Ui::CreateButton(row, name, "ui/button_buy", ROW_BUTTON_SIZE);
    button->disabledSprite = engine::SpriteAtlas::Get("ui/button_disabled");
    engine::RectOf(button->object()).SetAnchoredPosition({ROW_BUTTON_X, 0});
    return button;
}

engine::Text* ButtonLabel(engine::Button& button, const std::string& text) {
    engine::Text* label =
        engine::Ui::CreateText(&button.object(), "Label", text, 42, ROW_BUTTON_SIZE - Vector2{24, 12});
    label->font = engine::FontCache::NUMBERS_FONT;
    label->outlineWidth = 5;
    engine::RectOf(label->object()).SetAnchoredPosition({0, 3});
    return label;
}

std::string FreeCrystalsAmount() {
    return "+" + DisplayedAmount::Get(CrystalsPanel::freeCrystals) + " " + Sprites::crystalsSprite;
}

void AddFreeCrystals(engine::Object* rows, CrystalsPanelUI& ui) {
    engine::Object* row =
        &Row(rows, "Free crystals", "icons/crystals_shop", engine::Msg("Free crystals"))->object();
    Amount(row, "Amount", FreeCrystalsAmount());
    ui.freeCrystals = RowButton(row, "Claim");
    ui.freeCrystalsRewardAndWaitTime = ButtonLabel(*ui.freeCrystals, engine::Msg("Claim"));
    ui.freeCrystalsRewardAndWaitTime->lineSpacing = 0.9f;
}

// While the free crystals wait, the same crystals for an ad. The whole card is the button, so
// hiding it hides the row; its green button shows whether an ad can be watched.
void AddCrystalsForAnAd(engine::Object* rows, CrystalsPanelUI& ui) {
    engine::Object* row = &Row(rows, "Crystals for an ad", "icons/ad", engine::Msg("Can't wait?"))->object();
    Amount(row, "Amount", FreeCrystalsAmount());
    engine::Image* face = engine::Ui::CreateImage(row, "Watch", "ui/button_buy", ROW_BUTTON_SIZE);
    engine::RectOf(face->object()).SetAnchoredPosition({ROW_BUTTON_X, 0});
    engine::Text* label = engine::Ui::CreateText(
        &face->object(), "Label", engine::Tr("{ad} Watch", {{"ad", Sprites::advertisementSprite}}), 42,
        ROW_BUTTON_SIZE - Vector2{24, 12});
    label->font = engine::FontCache::NUMBERS_FONT;
    label->outlineWidth = 5;
    auto* button = row->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->disabledSprite = engine::SpriteAtlas::Get("ui/button_disabled");
    row->AddComponent<AdButton>();
    row->SetActive(false);
    ui.freeCrystalsAd = button;
}

void AddIncome(engine::Object* rows, CrystalsPanelUI& ui) {
    engine::Object* row = &Row(rows, "Income", "icons/coin", engine::Msg("3 hours of income"))->object();
    ui.income3HoursReward = Amount(row, "Reward", "\n 0 " + Sprites::moneySprite);
    ui.income3Hours = RowButton(row, "Buy");
    ui.income3Hours->object().AddComponent<PayButton>();
    ui.income3HoursPrice =
        ButtonLabel(*ui.income3Hours,
                    DisplayedAmount::Get(CrystalsPanel::income3HoursPrice) + " " + Sprites::crystalsSprite);
}

// The content fills the bottom frame: the same rectangle, sliding with it.
engine::Object* BuildCrystalsContent(engine::Object* parent) {
    engine::Object* root = engine::Ui::Create("Crystals", parent);
    PanelLayout::OverBottomFrame(*root);
    auto* ui = root->AddComponent<CrystalsPanelUI>();

    engine::Object* rows = engine::Ui::Create("Rows", root, {ROW_SIZE.x, 0});
    engine::RectTransform& rowsRect = engine::RectOf(*rows);
    rowsRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rowsRect.SetPivot({0.5f, 1});
    rowsRect.SetAnchoredPosition({0, -ROWS_TOP});
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = ROW_SPACING;
    layout->childAlignment = engine::Alignment::UpperCenter;
    layout->fitToContent = true;
    AddFreeCrystals(rows, *ui);
    AddCrystalsForAnAd(rows, *ui);
    AddIncome(rows, *ui);
    return root;
}

}  // namespace

void Scenes::RegisterCrystalsPanel() {
    engine::Resources::Register(std::string(PanelManager::PANELS_DIRECTORY) + "Crystals",
                                BuildCrystalsContent);
}

CrystalsPanel& Scenes::BuildCrystalsPanel(engine::Object* panelsCanvas) {
    engine::Object* container = PanelLayout::BottomPanelContainer(panelsCanvas, "Crystals panel");
    auto* panel = container->AddComponent<CrystalsPanel>();
    const engine::Ref<CrystalsPanel> opener(panel);
    // The top bar is built before the panels; its plus button is the one that pulses.
    if (const engine::Ref<PulseLoopAnimator>& plus = TopBar::Instance().getFreeCrystals) {
        plus->object().GetComponent<engine::Button>()->onClick.AddListener([opener] {
            if (opener) opener->ShowOrClosePanel(true);
        });
    }
    return *panel;
}

}  // namespace game
