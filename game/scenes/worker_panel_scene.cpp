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
#include "game/foundation/colors.h"
#include "game/scenes/scenes.h"
#include "game/ui/panel_manager.h"
#include "game/ui/pay_button.h"
#include "game/ui/worker_panel.h"
#include "game/ui/worker_panel_ui.h"

namespace game {

namespace {

using engine::Vector2;

const engine::Color CAPTION = engine::Color::FromRgb(0x7A5A3A);
const engine::Color GAIN_OUTLINE = engine::Color::FromRgb(0x1E5A24);
// The content covers the medium frame, whose parchment starts 34 units in from each edge.
constexpr Vector2 CONTENT_SIZE{900, 1000};
constexpr Vector2 ROW_SIZE{800, 260};
constexpr Vector2 ICON_SIZE{130, 130};
constexpr Vector2 BUY_SIZE{280, 120};
// The row's texts start right of its icon and end left of its buy button.
constexpr float TEXT_LEFT = -230;
constexpr float TEXT_WIDTH = 320;

engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, float size,
                    Vector2 box, Vector2 position, engine::Color color, const char* font,
                    engine::Alignment alignment = engine::Alignment::MiddleCenter) {
    engine::Text* label = engine::Ui::CreateText(parent, name, text, size, box);
    label->color = color;
    label->font = font;
    label->alignment = alignment;
    engine::RectOf(label->object()).SetAnchoredPosition(position);
    return label;
}

// A text whose box starts at the row's text column.
engine::Text* RowText(engine::Object* row, const std::string& name, const std::string& text, float size,
                      float left, float width, float y, engine::Color color, const char* font) {
    // As tall as the line's letters need: a larger text size grows them only so far, clear of the
    // line above and below.
    return Label(row, name, text, size, {width, size * 1.2f}, {left + width / 2, y}, color, font,
                 engine::Alignment::MiddleLeft);
}

struct RowWidgets {
    engine::Button* buy;
    engine::Text* price;
    engine::Text* current;
    engine::Text* added;
};

// One upgrade on a card: its picture on the left, its name, what the time measures and the
// current time; on the right the buy button, with the time the next level saves above it.
RowWidgets BuildRow(engine::Object* root, const std::string& name, const std::string& caption,
                    const std::string& icon, float y) {
    engine::Image* card = engine::Ui::CreateImage(root, name, "ui/pill", ROW_SIZE);
    engine::Object* row = &card->object();
    engine::RectOf(*row).SetAnchoredPosition({0, y});

    engine::Image* picture = engine::Ui::CreateImage(row, "Picture", icon, ICON_SIZE);
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    engine::RectOf(picture->object()).SetAnchoredPosition({-ROW_SIZE.x / 2 + 24 + ICON_SIZE.x / 2, 4});

    RowText(row, "Name", name, 54, TEXT_LEFT, TEXT_WIDTH, 70, Colors::ink, engine::FontCache::UI_FONT);
    RowText(row, "Caption", caption, 32, TEXT_LEFT, TEXT_WIDTH, 22, CAPTION, engine::FontCache::UI_FONT);

    RowWidgets widgets{};
    widgets.current = RowText(row, "Current", "", 80, TEXT_LEFT, TEXT_WIDTH, -56, Colors::white,
                              engine::FontCache::NUMBERS_FONT);
    widgets.current->outlineWidth = 7;
    // Deep tunnels drill for days: 257040.0s must still end before the buy button.
    widgets.current->shrinkToFit = true;

    const float buyX = ROW_SIZE.x / 2 - 22 - BUY_SIZE.x / 2;
    widgets.added = Label(row, "Gain", "", 60, {BUY_SIZE.x, 80}, {buyX, 62}, Colors::green,
                          engine::FontCache::NUMBERS_FONT);
    widgets.added->outlineWidth = 6;
    widgets.added->outlineColor = GAIN_OUTLINE;
    widgets.added->shrinkToFit = true;

    widgets.buy = engine::Ui::CreateButton(row, "Buy", "ui/button_buy", BUY_SIZE);
    widgets.buy->disabledSprite = engine::SpriteAtlas::Get("ui/button_disabled");
    engine::RectOf(widgets.buy->object()).SetAnchoredPosition({buyX, -46});
    widgets.buy->object().AddComponent<PayButton>();
    widgets.price = Label(&widgets.buy->object(), "Price", "", 54, {BUY_SIZE.x - 30, 90}, {0, 5},
                          Colors::white, engine::FontCache::NUMBERS_FONT);
    widgets.price->outlineWidth = 5;
    widgets.price->shrinkToFit = true;
    return widgets;
}

// The worker panel's content: the floor as the title, the drill under it and the two upgrade rows.
engine::Object* BuildWorkerContent(engine::Object* parent) {
    engine::Object* root = engine::Ui::Create("Worker", parent, CONTENT_SIZE);
    auto* ui = root->AddComponent<WorkerPanelUI>();

    ui->floor =
        Label(root, "Floor", "", 84, {620, 120}, {0, 385}, Colors::gold, engine::FontCache::NUMBERS_FONT);
    ui->floor->outlineWidth = 9;
    ui->floor->shadowColor = engine::Color(0, 0, 0, 0.35f);
    ui->floor->shadowOffset = {0, -7};

    // The drill with its bit, as it stands in the tunnel.
    for (const char* sprite : {"worker/drill", "worker/vortex"}) {
        engine::Image* drill = engine::Ui::CreateImage(root, "Drill", sprite, {208, 160});
        drill->raycastTarget = false;
        engine::RectOf(drill->object()).SetAnchoredPosition({-20, 245});
    }

    const RowWidgets speed =
        BuildRow(root, engine::Msg("Speed"), engine::Msg("Trip time"), "icons/drill_speed", 40);
    ui->upgradeSpeedButton = speed.buy;
    ui->upgradeSpeedButtonText = speed.price;
    ui->currentSpeed = speed.current;
    ui->speedAdded = speed.added;

    const RowWidgets power =
        BuildRow(root, engine::Msg("Power"), engine::Msg("Drilling time"), "icons/drill_power", -250);
    ui->upgradePowerButton = power.buy;
    ui->upgradePowerButtonText = power.price;
    ui->currentPower = power.current;
    ui->powerAdded = power.added;
    return root;
}

}  // namespace

void Scenes::RegisterWorkerPanel() {
    engine::Resources::Register(std::string(PanelManager::PANELS_DIRECTORY) + "Worker", BuildWorkerContent);
}

void Scenes::BuildWorkerPanel(engine::Object& container) {
    container.AddComponent<WorkerPanel>();
}

}  // namespace game
