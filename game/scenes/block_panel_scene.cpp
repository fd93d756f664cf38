#include <string>

#include "engine/core/object.h"
#include "engine/locale/language.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/foundation/colors.h"
#include "game/scenes/panel_layout.h"
#include "game/scenes/scenes.h"
#include "game/ui/block_panel.h"
#include "game/ui/block_panel_ui.h"
#include "game/ui/panel_manager.h"

namespace game {

namespace {

using engine::Vector2;

constexpr Vector2 CONTENT_SIZE{900, 1000};

// The box is 1.6 times the font size high, so 42 gives 67.2 units.
engine::Text* Caption(engine::Object* root, const char* name, const char* text, float size, Vector2 at) {
    engine::Text* caption = engine::Ui::CreateText(root, name, text, size, {780, size * 1.6f});
    engine::RectOf(caption->object()).SetAnchoredPosition(at);
    return caption;
}

// The new ore large on a halo of the panel's parchment, under a heading; a line below says how
// to go on.
engine::Object* BuildBlockContent(engine::Object* parent) {
    engine::Object* root = engine::Ui::Create("Block", parent, CONTENT_SIZE);
    auto* ui = root->AddComponent<BlockPanelUI>();

    PanelLayout::Heading(root, "Heading", engine::Msg("New ore!"), 104, {780, 104 * 1.6f}, 340);

    engine::Image* plate = engine::Ui::CreateImage(root, "Plate", "ui/pill_dark", {430, 430});
    plate->raycastTarget = false;
    engine::RectOf(plate->object()).SetAnchoredPosition({0, 40});
    ui->block = engine::Ui::CreateImage(&plate->object(), "Picture", "", {340, 340});
    ui->block->preserveAspect = true;
    ui->block->raycastTarget = false;

    Caption(root, "Text", engine::Msg("Deeper tunnels hold richer blocks."), 42, {0, -255})->color =
        Colors::ink;
    Caption(root, "Hint", engine::Msg("Tap anywhere to dig on"), 40, {0, -345})->color =
        engine::Color::FromRgb(0x7A5A3A);
    return root;
}

}  // namespace

void Scenes::RegisterBlockPanel() {
    // This passes the function itself and builds nothing yet. Whoever loads the content must use
    // exactly this path.
    engine::Resources::Register(std::string(PanelManager::PANELS_DIRECTORY) + "Block", BuildBlockContent);
}

void Scenes::BuildBlockPanel(engine::Object& container) {
    container.AddComponent<BlockPanel>();
}

}  // namespace game
