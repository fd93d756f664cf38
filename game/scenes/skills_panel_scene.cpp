#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/locale/language.h"
#include "engine/render/font_cache.h"
#include "engine/render/sprite_atlas.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/foundation/colors.h"
#include "game/scenes/panel_layout.h"
#include "game/scenes/panel_rows.h"
#include "game/scenes/scenes.h"
#include "game/ui/panel_manager.h"
#include "game/ui/skills_panel.h"
#include "game/ui/skills_panel_ui.h"

namespace game {

namespace {

using engine::Vector2;

// The refresh card closes the list, a row like the skills' own, so that on the shortest screens
// the three skills stay in view and the card is a scroll away.
constexpr Vector2 CARD_SIZE{1000, 150};
constexpr Vector2 CARD_BUTTON_SIZE{290, 100};
constexpr float CARD_TEXT_LEFT = -CARD_SIZE.x / 2 + 184;
constexpr float CARD_TEXT_WIDTH = CARD_SIZE.x / 2 - 24 - CARD_BUTTON_SIZE.x - 16 - CARD_TEXT_LEFT;

// The skill pictures, named as the types they stand for.
constexpr std::array<std::array<const char*, 2>, 3> SKILL_PICTURES = {{
    {"Bomb", "skills/bomb"},
    {"MidasTouch", "skills/midas_touch"},
    {"SuperSpeed", "skills/super_speed"},
}};

engine::Text* CardText(engine::Object* card, const std::string& name, const std::string& text, float size,
                       float y) {
    engine::Text* label = engine::Ui::CreateText(card, name, text, size, {CARD_TEXT_WIDTH, size * 1.5f});
    label->alignment = engine::Alignment::MiddleLeft;
    label->color = Colors::ink;
    engine::RectOf(label->object()).SetAnchoredPosition({CARD_TEXT_LEFT + CARD_TEXT_WIDTH / 2, y});
    return label;
}

// Every cool-down ended at once: the clock, what it does, and the button with its price.
void AddRefreshCard(engine::Object* list, SkillsPanelUI& ui) {
    engine::Image* card = engine::Ui::CreateImage(list, "Refresh skills", "ui/pill", CARD_SIZE);

    engine::Image* clock = engine::Ui::CreateImage(&card->object(), "Picture", "icons/clock", {104, 104});
    clock->preserveAspect = true;
    clock->raycastTarget = false;
    engine::RectOf(clock->object()).SetAnchoredPosition({-CARD_SIZE.x / 2 + 88, 0});
    CardText(&card->object(), "Name", engine::Msg("Refresh skills"), 34, 26);
    CardText(&card->object(), "Caption", engine::Msg("Every skill ready at once"), 28, -26);

    engine::Button* button =
        engine::Ui::CreateButton(&card->object(), "Refresh", "ui/button_buy", CARD_BUTTON_SIZE);
    button->disabledSprite = engine::SpriteAtlas::Get("ui/button_disabled");
    engine::RectOf(button->object()).SetAnchoredPosition({CARD_SIZE.x / 2 - 24 - CARD_BUTTON_SIZE.x / 2, 0});
    engine::Text* price =
        engine::Ui::CreateText(&button->object(), "Price", "", 48, {CARD_BUTTON_SIZE.x - 30, 80});
    price->font = engine::FontCache::NUMBERS_FONT;
    price->color = Colors::white;
    price->outlineWidth = 5;
    engine::RectOf(price->object()).SetAnchoredPosition({0, 4});
    ui.refreshSkills = button;
    ui.refreshSkillsPrice = price;
}

// The content of the skills panel: the three rows over the bottom frame's body and the refresh
// card under them, in a list that scrolls where the screen is too short for all of it.
engine::Object* BuildSkillsContent(engine::Object* parent) {
    engine::Object* root = engine::Ui::Create("Skills", parent);
    PanelLayout::OverBottomFrame(*root);

    engine::ScrollView* list = PanelRows::BuildList(root);
    auto* ui = root->AddComponent<SkillsPanelUI>();
    ui->container = list->content;
    ui->skillTemplate = PanelRows::BuildRowTemplate(list->content.Get(), "Skill");
    AddRefreshCard(list->content.Get(), *ui);
    return root;
}

}  // namespace

void Scenes::RegisterSkillsPanel() {
    engine::Resources::Register(std::string(PanelManager::PANELS_DIRECTORY) + "Skills", BuildSkillsContent);
}

SkillsPanel& Scenes::BuildSkillsPanel(engine::Object* panelsCanvas) {
    engine::Object* container = PanelLayout::BottomPanelContainer(panelsCanvas, "Skills panel");
    auto* panel = container->AddComponent<SkillsPanel>();
    for (const auto& [type, sprite] : SKILL_PICTURES)
        panel->sprites.push_back({type, engine::SpriteAtlas::Get(sprite)});
    return *panel;
}

}  // namespace game
