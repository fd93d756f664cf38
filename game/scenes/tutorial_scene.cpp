#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/locale/language.h"
#include "engine/render/font_cache.h"
#include "engine/render/sprite_atlas.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/world/sprite_renderer.h"
#include "game/foundation/colors.h"
#include "game/mine/tunnels_manager.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_layers.h"
#include "game/ui/tutorial.h"
#include "game/ui/tutorial_hand_animator.h"

namespace game {

namespace {

using engine::Vector2;

const std::string HAND_SPRITE = "ui/hand";
// Over the blocks, drills and buttons of the mine.
constexpr int HAND_SORTING_ORDER = 40;
// The hand art is 160 px; on the interface it is drawn a little larger, as the buttons there are.
constexpr Vector2 IMAGE_HAND_SIZE{180, 180};
constexpr Vector2 SKIP_SIZE{230, 50};
constexpr float PX = 1.0f / engine::SpriteAtlas::PIXELS_PER_UNIT;

// A point of the first tunnel's art, given as the mine's layout gives it (pixels from the
// tunnel's top-left corner, y down), in the world from the tunnel's centre, where the mine's
// hands are made.
Vector2 InFirstTunnel(float x, float y) {
    constexpr float TUNNEL_WIDTH = 1080;
    constexpr float TUNNEL_HEIGHT = 150;
    return {(x - TUNNEL_WIDTH / 2) * PX, (TUNNEL_HEIGHT / 2 - y) * PX};
}

HandKeyframe Key(float time, Vector2 position, float rotation, float scale = 1, float alpha = 1) {
    return {time, {position, rotation, scale, alpha}};
}

// A tap: the finger comes down on `target` from a little way back along itself, presses, lifts
// and waits a moment. `lift` is that way, in the units of the hand's container.
HandAnimationState Tap(TutorialStepName step, Vector2 anchor, Vector2 target, float rotation, float lift) {
    const float radians = rotation * std::numbers::pi_v<float> / 180;
    const Vector2 hover = target + Vector2{std::sin(radians), -std::cos(radians)} * lift;
    return {Tutorial::StateName(step),
            anchor,
            {Key(0, hover, rotation), Key(0.4f, target, rotation, 0.9f), Key(0.6f, target, rotation, 0.9f),
             Key(0.95f, hover, rotation), Key(1.35f, hover, rotation)},
            0.5f};
}

// A sweep from block 1 to block 3 of the first tunnel, the blocks the hire button leaves free:
// the hand fades in on the left, drags across and fades out, then starts again.
HandAnimationState Sweep() {
    const Vector2 start = InFirstTunnel(90, 84);
    const Vector2 first = InFirstTunnel(130, 80);
    const Vector2 last = InFirstTunnel(380, 80);
    const Vector2 end = InFirstTunnel(420, 84);
    return {Tutorial::StateName(TutorialStepName::DestroyingBlock),
            {},
            {Key(0, start, 8, 1.05f, 0), Key(0.3f, first, 8, 0.92f), Key(1.3f, last, -8, 0.92f),
             Key(1.6f, end, -8, 1.05f, 0), Key(2.1f, start, 8, 1.05f, 0)},
            0.8f};
}

engine::Object* BuildSpriteRendererHand(engine::Object* parent) {
    engine::Object* hand = engine::Object::Create("Tutorial hand", parent);
    auto* sprite = hand->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(HAND_SPRITE);
    sprite->sortingOrder = HAND_SORTING_ORDER;
    auto* animator = hand->AddComponent<TutorialHandAnimator>();
    // The buy button of the second tunnel, a pitch below the first one.
    constexpr float SECOND_TUNNEL = 149.3f;
    const float lift = 36 * PX;
    animator->states = {
        Sweep(),
        Tap(TutorialStepName::BuyingTunnel, {}, InFirstTunnel(340, SECOND_TUNNEL + 72), 10, lift),
        Tap(TutorialStepName::EmployingWorker, {}, InFirstTunnel(556, 76), 10, lift),
        // The upgrade button stands on the right post: the hand comes from the left so that it
        // stays on the screen.
        Tap(TutorialStepName::UpgradeOfWorkerPart1, {}, InFirstTunnel(1036, 64), -35, lift),
    };
    return hand;
}

engine::Object* BuildImageHand(engine::Object* parent) {
    engine::Image* image = engine::Ui::CreateImage(parent, "Tutorial hand", HAND_SPRITE, IMAGE_HAND_SIZE);
    image->raycastTarget = false;
    // The fingertip, where the hand's poses put it.
    engine::RectOf(image->object()).SetPivot({0.34f, 0.94f});
    auto* animator = image->object().AddComponent<TutorialHandAnimator>();
    constexpr Vector2 CENTRE{0.5f, 0.5f};
    constexpr Vector2 BOTTOM{0.5f, 0};
    constexpr Vector2 TOP{0.5f, 1};
    constexpr float LIFT = 36;
    animator->states = {
        // The speed row's buy button of the worker panel, which stands centred between the top
        // bar and the banner, 130 units below the middle of the whole screen.
        Tap(TutorialStepName::UpgradeOfWorkerPart2, CENTRE, {248, -140}, 8, LIFT),
        // The crystals button at the right of the bottom row, pointed at from its left.
        Tap(TutorialStepName::FreeCrystalsPart1, BOTTOM, {292, 100}, -90, LIFT),
        // The claim button of the free-crystals row, a fixed way below the top as the bottom
        // panels' frame stands.
        Tap(TutorialStepName::FreeCrystalsPart2, TOP, {316, -850}, 8, LIFT),
        // The level button in the top bar.
        Tap(TutorialStepName::LevelUp, TOP, {116, -180}, 8, LIFT),
    };
    return &image->object();
}

engine::Button* BuildSkipButton(engine::Object* canvas, Tutorial& tutorial) {
    // Parchment like the top bar, as if it hung from it, and plain to read over the dark mine.
    engine::Button* skip = engine::Ui::CreateButton(canvas, "Skip", "ui/pill", SKIP_SIZE);
    engine::RectTransform& rect = engine::RectOf(skip->object());
    // Under the top bar's lower edge on the right, clear of the first tunnel's blocks and its
    // drill button, and of every panel.
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetAnchoredPosition({-170, -240});
    engine::Text* label =
        engine::Ui::CreateText(&skip->object(), "Label", engine::Msg("Skip tutorial"), 28, SKIP_SIZE);
    // Clear of the pill's round ends, where a larger or longer text would run over its edge.
    engine::RectOf(label->object()).Stretch();
    engine::RectOf(label->object()).SetSizeDelta({-24, 0});
    label->font = engine::FontCache::UI_FONT;
    label->color = Colors::ink;
    label->raycastTarget = false;
    skip->onClick.AddListener(&tutorial, &Tutorial::Skip);
    skip->object().SetActive(false);
    return skip;
}

}  // namespace

void Scenes::RegisterTutorial() {
    engine::Resources::Register(Tutorial::spriteRendererAnimation, BuildSpriteRendererHand);
    engine::Resources::Register(Tutorial::imageAnimation, BuildImageHand);
}

void Scenes::BuildTutorial(Tutorial& tutorial) {
    // The mine's hands point at the first two tunnels, so they live in the world beside them and
    // stay on their targets whichever way the view moves.
    TunnelsManager& tunnels = TunnelsManager::Instance();
    engine::Object* world = engine::Object::Create("Tutorial hands", &tunnels.object());
    if (tunnels.tunnelTemplate)
        world->transform().SetLocalPosition(tunnels.tunnelTemplate->transform().localPosition());
    tutorial.containerForSpriteRendererAnimation = world;

    engine::Canvas* canvas = engine::Ui::CreateCanvas("Tutorial");
    canvas->sortingOrder = ScreenLayer::TUTORIAL;
    tutorial.canvas = canvas;
    tutorial.sortingOrder = ScreenLayer::TUTORIAL;
    tutorial.sortingOrderBeneathPanels = ScreenLayer::TUTORIAL_BENEATH_PANELS;
    engine::Object* hands = engine::Ui::Create("Hands", &canvas->object());
    engine::RectOf(*hands).Stretch();
    tutorial.containerForImageAnimation = hands;
    // The skip button lies beneath the panels, whose backdrop covers it: a tap meant for a panel
    // never ends the tutorial. Its canvas has the tutorial's name, so it reads Tutorial/Skip.
    engine::Canvas* skipCanvas = engine::Ui::CreateCanvas("Tutorial");
    skipCanvas->sortingOrder = ScreenLayer::TUTORIAL_SKIP;
    tutorial.skipButton = BuildSkipButton(&skipCanvas->object(), tutorial);
}

}  // namespace game
