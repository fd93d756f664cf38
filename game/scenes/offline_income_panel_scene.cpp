#include <string>

#include "engine/core/object.h"
#include "engine/locale/language.h"
#include "engine/render/font_cache.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/foundation/colors.h"
#include "game/foundation/sprites.h"
#include "game/scenes/panel_layout.h"
#include "game/scenes/scenes.h"
#include "game/ui/offline_income_panel_ui.h"
#include "game/ui/panel_manager.h"

namespace game {

namespace {

using engine::Vector2;

// The content covers the medium frame, 900 by 1000 canvas units.
constexpr Vector2 CONTENT_SIZE{900, 1000};

engine::Text* Caption(engine::Object* root, const char* name, const std::string& text, float y) {
    engine::Text* caption = engine::Ui::CreateText(root, name, text, 46, {760, 64});
    caption->color = Colors::ink;
    engine::RectOf(caption->object()).SetAnchoredPosition({0, y});
    return caption;
}

// Big white figures with a dark outline, over the parchment or a plate.
engine::Text* Figure(engine::Object* parent, const char* name, float fontSize, Vector2 size, float y) {
    engine::Text* figure = engine::Ui::CreateText(parent, name, "", fontSize, size);
    figure->font = engine::FontCache::NUMBERS_FONT;
    figure->color = Colors::white;
    // The outline grows with the font, so figures of different sizes keep the same look: at size
    // 76 it is 6.84 units wide.
    figure->outlineWidth = fontSize * 0.09f;
    engine::RectOf(figure->object()).SetAnchoredPosition({0, y});
    return figure;
}

engine::Object* BuildOfflineIncomeContent(engine::Object* parent) {
    engine::Object* root = engine::Ui::Create("Offline income", parent, CONTENT_SIZE);
    auto* ui = root->AddComponent<OfflineIncomePanelUI>();

    PanelLayout::Heading(root, "Heading", engine::Msg("Welcome back!"), 96, {780, 130}, 360);

    Caption(root, "Away caption", engine::Msg("You were away for"), 250);
    ui->offlineTime = Figure(root, "Offline time", 76, {700, 100}, 165);
    ui->offlineTime->color = Colors::ink;
    ui->offlineTime->outlineWidth = 0;

    Caption(root, "Income caption", engine::Msg("Your drills mined"), 40);
    engine::Image* coins = engine::Ui::CreateImage(root, "Coins", "icons/coin", {150, 150});
    coins->raycastTarget = false;
    engine::RectOf(coins->object()).SetAnchoredPosition({0, -60});
    engine::Image* plate = engine::Ui::CreateImage(root, "Income plate", "ui/pill", {640, 124});
    engine::RectOf(plate->object()).SetAnchoredPosition({0, -175});
    ui->income = Figure(&plate->object(), "Income", 76, {600, 110}, 0);

    ui->take = PanelLayout::TakeButton(root, "Take", engine::Msg("Take"), -190);
    ui->doubleIt = PanelLayout::AdTakeButton(root, "Double it", "x2 " + Sprites::advertisementSprite, 190);
    // Shown only when there is nothing to take; then it is the way out.
    ui->close = PanelLayout::TakeButton(root, "Close", engine::Msg("Close"), 0);
    ui->close->object().SetActive(false);
    return root;
}

}  // namespace

void Scenes::RegisterOfflineIncomePanel() {
    // The key has to match the path the panel is requested by, so rename both together.
    engine::Resources::Register(std::string(PanelManager::PANELS_DIRECTORY) + "Offline income",
                                BuildOfflineIncomeContent);
}

}  // namespace game
