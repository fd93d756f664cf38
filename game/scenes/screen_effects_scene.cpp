#include "engine/core/object.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/world/trail_renderer.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_layers.h"
#include "game/ui/fader.h"
#include "game/ui/trail.h"

namespace game {

namespace {

// Short enough that the game takes taps almost at once after the splash.
constexpr float FADE_SECONDS = 0.35f;
// Over the blocks, the drills and every label of the mine.
constexpr int TRAIL_ORDER = 50;

}  // namespace

void Scenes::BuildFader() {
    engine::Canvas* canvas = engine::Ui::CreateCanvas("Fader");
    canvas->sortingOrder = ScreenLayer::FADER;
    // The rock's darkest colour, the splash's last look.
    engine::Image* cover = engine::Ui::CreateImage(&canvas->object(), "Cover", "");
    cover->color = engine::Color::FromRgb(0x241810);
    engine::RectOf(cover->object()).Stretch();
    cover->SetEnabled(false);
    auto* fader = cover->object().AddComponent<Fader>();
    fader->canvasGroup = cover->object().AddComponent<engine::CanvasGroup>();
    fader->fadeTime = FADE_SECONDS;
}

void Scenes::BuildFingerTrail() {
    engine::Object* follower = engine::Object::Create("Finger trail");
    engine::Object* streak = engine::Object::Create("Trail", follower);
    auto* renderer = streak->AddComponent<engine::TrailRenderer>();
    renderer->sprite = engine::SpriteAtlas::Get("effects/trail");
    renderer->time = 0.22f;
    renderer->startWidth = 0.5f;
    renderer->endWidth = 0.08f;
    // Gold at the finger, glowing out to amber: it shows on dark rock and on grey stone alike.
    renderer->startColor = engine::Color(1, 0.9f, 0.5f, 0.95f);
    renderer->endColor = engine::Color(1, 0.55f, 0.15f, 0);
    renderer->sortingOrder = TRAIL_ORDER;
    streak->SetActive(false);
    follower->AddComponent<Trail>()->trail = streak;
}

}  // namespace game
