#include "engine/core/object.h"
#include "engine/locale/language.h"
#include "engine/render/font_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/foundation/colors.h"
#include "game/scenes/scenes.h"
#include "game/ui/fps_init.h"
#include "game/ui/splash.h"

namespace game {

namespace {
constexpr float ROCK_TILE = 1080;

void AddBackdrop(engine::Object* root) {
    // Rock tiles cover the tallest screens; a dark veil lets the title stand out.
    for (int i = -1; i <= 1; ++i) {
        // Tiles centred at -1080, 0 and 1080 cover heights from -1620 to 1620, which is the 3240
        // units the veil spans.
        engine::Image* rock =
            engine::Ui::CreateImage(root, "Rock", "background/rock", {ROCK_TILE, ROCK_TILE});
        rock->object().transformAs<engine::RectTransform>()->SetAnchoredPosition({0, i * ROCK_TILE});
    }
    engine::Image* veil = engine::Ui::CreateImage(root, "Veil", "", {ROCK_TILE, 3 * ROCK_TILE});
    veil->color = engine::Color(0.08f, 0.05f, 0.03f, 0.45f);
}

void AddOreRow(engine::Object* root) {
    engine::Object* row = engine::Ui::Create("Ores", root, {1080, 120}, {0, -260});
    for (int i = 0; i < 8; ++i) {
        // Sprite names count from 1, so i = 0 loads block_1 and i = 7 loads block_8. Centres run
        // from -434 to 434 in steps of 124, which keeps the row centred with 32 units between
        // blocks.
        engine::Image* block =
            engine::Ui::CreateImage(row, "Block", "blocks/block_" + std::to_string(i + 1), {92, 92});
        block->object().transformAs<engine::RectTransform>()->SetAnchoredPosition({-434.0f + 124.0f * i, 0});
    }
    engine::Image* drill = engine::Ui::CreateImage(root, "Drill", "worker/drill", {195, 150});
    // The drill's lower edge is at -110 - 75 = -185 and the blocks' tops are at -260 + 46 = -214,
    // so it hovers 29 units above them.
    drill->object().transformAs<engine::RectTransform>()->SetAnchoredPosition({0, -110});
}

void AddTitle(engine::Object* root) {
    engine::Text* title = engine::Ui::CreateText(root, "Title", "Stratum", 230, {1000, 300});
    title->font = engine::FontCache::NUMBERS_FONT;
    title->color = Colors::gold;
    title->outlineWidth = 10;
    title->shadowColor = engine::Color(0, 0, 0, 0.55f);
    title->shadowOffset = {0, -14};
    title->object().transformAs<engine::RectTransform>()->SetAnchoredPosition({0, 220});

    engine::Text* tagline =
        engine::Ui::CreateText(root, "Tagline", engine::Msg("dig deeper, get richer"), 52, {1000, 90});
    tagline->color = engine::Color::FromRgb(0xF6E7C8);
    tagline->outlineWidth = 4;
    tagline->object().transformAs<engine::RectTransform>()->SetAnchoredPosition({0, 50});
}
}  // namespace

void Scenes::BuildSplash() {
    engine::Canvas* canvas = engine::Ui::CreateCanvas("Canvas");
    engine::Object* root = &canvas->object();
    // The backdrop has to come first, or the rock and veil would hide the rest.
    AddBackdrop(root);
    AddOreRow(root);
    AddTitle(root);
    engine::Object::Create("Splash")->AddComponent<Splash>();
    engine::Object::Create("FPSInit")->AddComponent<FPSInit>();
}

}  // namespace game
