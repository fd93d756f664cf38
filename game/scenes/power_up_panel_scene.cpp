#include <string>

#include "engine/core/object.h"
#include "engine/render/font_cache.h"
#include "engine/render/sprite_atlas.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/foundation/colors.h"
#include "game/persistence/power_ups_data.h"
#include "game/scenes/panel_layout.h"
#include "game/scenes/power_up_pictures.h"
#include "game/scenes/scenes.h"
#include "game/services/ad_button.h"
#include "game/ui/panel_manager.h"
#include "game/ui/power_up_panel.h"
#include "game/ui/power_up_panel_ui.h"

namespace game {

namespace {

using engine::Vector2;

// The content fills the medium frame, as the level panel's does.
constexpr Vector2 CONTENT_SIZE{900, 1000};
// Two of these stand at x -190 and 190, so they span -360 to -20 and 20 to 360, with 40 units
// between them.
constexpr Vector2 TAKE_SIZE{340, 130};
constexpr float TAKES_Y = -335;

engine::Text* PanelText(engine::Object* parent, const char* name, float size, Vector2 box, Vector2 at,
                        const char* font) {
    engine::Text* text = engine::Ui::CreateText(parent, name, "", size, box);
    text->font = font;
    engine::RectOf(text->object()).SetAnchoredPosition(at);
    return text;
}

// A green take button whose label the panel writes; `labelX` leaves room for an icon beside it.
engine::Button* Take(engine::Object* root, const char* name, float x, float labelX,
                     engine::Ref<engine::Text>& label) {
    // The button is returned, while its text goes back through `label`, so one call fills both
    // fields of the panel's UI.
    engine::Button* button = engine::Ui::CreateButton(root, name, "ui/button_buy", TAKE_SIZE);
    button->disabledSprite = engine::SpriteAtlas::Get("ui/button_disabled");
    engine::RectOf(button->object()).SetAnchoredPosition({x, TAKES_Y});
    label =
        PanelText(&button->object(), "Label", 62, {220, 110}, {labelX, 4}, engine::FontCache::NUMBERS_FONT);
    label->color = Colors::white;
    label->outlineWidth = 5;
    return button;
}

engine::Object* BuildPowerUpContent(engine::Object* parent) {
    engine::Object* root = engine::Ui::Create("Power up", parent, CONTENT_SIZE);
    auto* ui = root->AddComponent<PowerUpPanelUI>();

    ui->title = PanelLayout::Heading(root, "Title", "", 96, {780, 130}, 355);

    ui->name = engine::Ui::CreateImage(root, "Name", "", {300, 300});
    ui->name->preserveAspect = true;
    ui->name->raycastTarget = false;
    engine::RectOf(ui->name->object()).SetAnchoredPosition({0, 135});

    ui->description = PanelText(root, "Description", 50, {760, 200}, {0, -105}, engine::FontCache::UI_FONT);
    ui->description->color = Colors::ink;
    ui->description->wrap = true;

    ui->take = Take(root, "Take", -190, 0, ui->takeText);
    ui->takeMore = Take(root, "Take more", 190, -40, ui->takeMoreText);
    engine::Image* ad = engine::Ui::CreateImage(&ui->takeMore->object(), "Icon", "icons/ad", {72, 72});
    ad->raycastTarget = false;
    engine::RectOf(ad->object()).SetAnchoredPosition({100, 2});
    // Pressable exactly while an ad can be watched.
    ui->takeMore->object().AddComponent<AdButton>()->offer = {&ui->takeMoreText->object(), &ad->object()};
    return root;
}

}  // namespace

void Scenes::RegisterPowerUpPanel() {
    engine::Resources::Register(std::string(PanelManager::PANELS_DIRECTORY) + "Power up",
                                BuildPowerUpContent);
}

void Scenes::BuildPowerUpPanel(engine::Object& container) {
    auto* panel = container.AddComponent<PowerUpPanel>();
    // The kinds' own pictures, named as the kinds.
    for (std::string_view kind : POWER_UP_TYPE_NAMES) {
        // For HorsePowerSwipe this adds that name with the sprite power_ups/horse_power_swipe.
        panel->names.push_back({std::string(kind), engine::SpriteAtlas::Get(PowerUpPictureName(kind))});
    }
}

}  // namespace game
