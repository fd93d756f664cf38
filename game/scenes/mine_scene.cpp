#include <string>

#include "engine/core/object.h"
#include "engine/render/font_cache.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/world/box_collider_2d.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "game/boosts/block.h"
#include "game/boosts/block_sprites.h"
#include "game/foundation/colors.h"
#include "game/foundation/object_pool.h"
#include "game/mine/camera_settings.h"
#include "game/mine/columns_manager.h"
#include "game/mine/move_and_scale_object_based_on_screen_aspect.h"
#include "game/mine/tunnel.h"
#include "game/mine/tunnel_simulation.h"
#include "game/mine/tunnel_view.h"
#include "game/mine/tunnels_manager.h"
#include "game/mine/worker.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_layers.h"
#include "game/scenes/top_bar_scene.h"
#include "game/services/ad_button.h"
#include "game/services/adjust_with_ad_banner.h"
#include "game/ui/effect_animation.h"
#include "game/ui/priced_tunnel_view.h"

namespace game {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

// The art is drawn at 1080 px across the camera's 5.6 units. Positions in a tunnel are given as
// the art's layout gives them: pixels from the tunnel's top-left corner, y down.
constexpr float PX = 1.0f / engine::SpriteAtlas::PIXELS_PER_UNIT;
constexpr float TUNNEL_WIDTH = 1080;
// Back wall and floor together; tunnels overlap by under a pixel on the floor's dark lower edge.
constexpr float TUNNEL_HEIGHT = 150;
// The art's tunnel pitch: five tunnels to a column segment.
constexpr float TUNNEL_PITCH = 0.7742f;
// The top of the view is at y = 6.2 at every screen shape; the top bar covers the first 260 px.
constexpr float VIEW_TOP = 6.2f;

// Sorting orders in the mine, back to front.
constexpr int WALL = 0;
constexpr int BLOCKS = 2;
constexpr int CRACKS = 3;
constexpr int FACES = 5;
constexpr int COLUMNS = 10;
// The number plate hangs on the left post.
constexpr int PLATES = 11;
// The drill is drawn over the posts and the plate it passes at either end of its walk, so it is
// seen whole at its first block.
constexpr int DRILL = 12;
// A block's progress and the texts and bursts rising from it, over everything else in the mine.
constexpr int BLOCK_TEXTS = 31;
// A super block's countdown, over the texts that rise while the player sweeps it.
constexpr int SUPER_BLOCK_TIMES = 32;
// The worker button hides the blocks it stands on until a drill is hired, their labels included.
constexpr int WORKER_BUTTON = 33;

// The block art is 92 px; a block pitch is 116 px. The row starts 142 px from the tunnel's left
// edge, leaving the drill room to stand whole on the screen at the first block; the back wall
// and the floor are laid 8 px right with it, so the lanterns hang between blocks.
constexpr float BLOCK_SIZE = 92;
constexpr float BLOCK_PITCH = 116;
constexpr float FIRST_BLOCK_X = 142;
constexpr float ROW_SHIFT = FIRST_BLOCK_X - 134;
// The drill is drawn at 0.8 of its art, its centre 88 px left of the block it works on and 35 px
// above the floor, the tracks on the rail and the bit's point at the block's edge.
constexpr float DRILL_SCALE = 0.8f;
constexpr float DRILL_TO_BLOCK = 88;
constexpr float DRILL_Y = 85;
// The point of the bit, from the drill's centre in the art, y up.
constexpr Vector3 BIT_POINT{61 * PX, -1 * PX, 0};
constexpr int EFFECT_POOL_SIZE = 24;

// A point of the tunnel's art in the tunnel's local space (its origin is the centre of the band).
Vector3 InTunnel(float x, float y) {
    return {(x - TUNNEL_WIDTH / 2) * PX, (TUNNEL_HEIGHT / 2 - y) * PX, 0};
}
// The same point on a tunnel-wide world canvas (canvas units, origin at the canvas' centre).
Vector2 OnFace(float x, float y) {
    return {x - TUNNEL_WIDTH / 2, TUNNEL_HEIGHT / 2 - y};
}

engine::SpriteRenderer* AddSprite(Object* parent, const char* name, const char* sprite, Vector3 at,
                                  int order) {
    Object* object = Object::Create(name, parent);
    object->transform().SetLocalPosition(at);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->sortingOrder = order;
    return renderer;
}

// A canvas in the world whose units are the art's pixels; its rectangle is `size` around `at`.
Object* AddWorldCanvas(Object* parent, const char* name, Vector2 size, Vector3 at, int order) {
    Object* object = engine::Ui::Create(name, parent, size);
    object->transform().SetLocalPosition(at);
    object->transform().SetLocalScale({PX, PX, 1});
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::World;
    canvas->sortingOrder = order;
    return object;
}

engine::Text* AddLabel(Object* parent, const char* name, float size, Vector2 box, Vector2 at,
                       const char* font, engine::Alignment alignment = engine::Alignment::MiddleCenter) {
    engine::Text* text = engine::Ui::CreateText(parent, name, "", size, box);
    engine::RectOf(text->object()).SetAnchoredPosition(at);
    text->font = font;
    text->alignment = alignment;
    text->outlineWidth = size * 0.09f;
    return text;
}

// A green buy button that turns grey while it cannot be pressed, its price on it.
engine::Button* AddBuyButton(Object* parent, const char* name, Vector2 size, Vector2 at) {
    engine::Button* button = engine::Ui::CreateButton(parent, name, "ui/button_buy", size);
    engine::RectOf(button->object()).SetAnchoredPosition(at);
    button->disabledSprite = engine::SpriteAtlas::Get("ui/button_disabled");
    button->disabledColor = engine::Color(1, 1, 1, 1);
    return button;
}

engine::Text* AddPrice(engine::Button* button, float size) {
    engine::Text* price = AddLabel(&button->object(), "Price", size, {}, {}, engine::FontCache::NUMBERS_FONT);
    engine::RectOf(price->object()).Stretch();
    return price;
}

engine::Image* AddPicture(Object* parent, const char* name, const char* sprite, Vector2 size, Vector2 at) {
    engine::Image* image = engine::Ui::CreateImage(parent, name, sprite, size);
    engine::RectOf(image->object()).SetAnchoredPosition(at);
    image->raycastTarget = false;
    return image;
}

// The boards across a tunnel that is not open, under the face's buttons and texts.
Object* AddClosedFace(Object* tunnel, const char* name) {
    Object* face = AddWorldCanvas(tunnel, name, {TUNNEL_WIDTH, TUNNEL_HEIGHT}, {}, FACES);
    AddPicture(face, "Cover", "tunnel/cover", {TUNNEL_WIDTH, 120}, OnFace(540, 60));
    face->SetActive(false);
    return face;
}

// High on the left post, above the drill standing at the first block.
void AddNumberPlate(Object* object, TunnelView& tunnel) {
    const Vector3 at = InTunnel(40, 30);
    Object* canvas = AddWorldCanvas(object, "Number", {76, 56}, at, PLATES);
    engine::Image* plate = engine::Ui::CreateImage(canvas, "Plate", "tunnel/number_plate_unlocked", {76, 56});
    plate->raycastTarget = false;
    tunnel.backgroundForNumber = plate;
    tunnel.unlockedNumberBackroundSprite = engine::SpriteAtlas::Get("tunnel/number_plate_unlocked");
    tunnel.notUnlockedNumberBackroundSprite = engine::SpriteAtlas::Get("tunnel/number_plate_locked");
    // The number sits on the plate's dark centre.
    tunnel.number = AddLabel(canvas, "Text", 32, {56, 36}, {0, -1}, engine::FontCache::NUMBERS_FONT);
    tunnel.numberFontSizeByDigits = {32, 32, 26, 20};
    tunnel.lockedTunnelNumberXPosition = at.x;
    tunnel.unlockedTunnelNumberXPosition = at.x;
}

// One cell: its look, the cracks of work in progress over it, the collider the finger sweeps, and a
// canvas for its progress text and the texts and bursts that rise from it.
Object* AddBlockTemplate(Object* face) {
    Object* object = Object::Create("Block", face);
    object->transform().SetLocalPosition(InTunnel(FIRST_BLOCK_X, 74));
    auto* look = object->AddComponent<engine::SpriteRenderer>();
    look->SetSprite("blocks/block_1");
    look->sortingOrder = BLOCKS;
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    collider->size = {BLOCK_SIZE * PX, BLOCK_SIZE * PX};
    auto* block = object->AddComponent<Block>();
    block->spriteRenderer = look;
    block->boxCollider2D = collider;
    engine::SpriteRenderer* cracks = AddSprite(object, "Cracks", "blocks/cracks_1", {}, CRACKS);
    cracks->SetEnabled(false);
    block->cracks = cracks;
    for (const char* stage : {"blocks/cracks_1", "blocks/cracks_2", "blocks/cracks_3"})
        block->cracksStages.push_back(engine::SpriteAtlas::Get(stage));

    Object* canvas = AddWorldCanvas(object, "Canvas", {BLOCK_PITCH, BLOCK_SIZE}, {}, BLOCK_TEXTS);
    block->canvas = canvas;
    block->workProgress =
        AddLabel(canvas, "Work progress", 30, {BLOCK_PITCH, 36}, {0, -26}, engine::FontCache::NUMBERS_FONT);
    block->workProgress->raycastTarget = false;
    // A super block of tunnel 754 needs 11310 units: its progress stays over it.
    block->workProgress->shrinkToFit = true;
    Object* timer = AddWorldCanvas(object, "Timer", {BLOCK_PITCH, BLOCK_SIZE}, {}, SUPER_BLOCK_TIMES);
    engine::Text* timeLeft = AddLabel(timer, "Super block time left", 30, {BLOCK_PITCH, 36}, {0, 30},
                                      engine::FontCache::NUMBERS_FONT);
    timeLeft->raycastTarget = false;
    timeLeft->color = Colors::yellow;
    timeLeft->object().SetActive(false);
    block->superBlockTimeLeft = timeLeft;

    object->AddComponent<BlockContainer>()->block = block;
    object->SetActive(false);
    return object;
}

// The drill at step 0, just left of the tunnel's start; it walks in from there. The bit jitters on
// the drill's frame, and the sparks fly from its point while it works.
Worker* AddWorker(Object* face, Tunnel& tunnel) {
    Object* container = Object::Create("Worker", face);
    Object* drill = Object::Create("Drill", container);
    drill->transform().SetLocalPosition(InTunnel(FIRST_BLOCK_X - DRILL_TO_BLOCK - BLOCK_PITCH, DRILL_Y));
    drill->transform().SetLocalScale({DRILL_SCALE, DRILL_SCALE, 1});
    auto* worker = drill->AddComponent<Worker>();
    AddSprite(drill, "Body", "worker/drill", {}, DRILL);
    worker->vortex = &AddSprite(drill, "Bit", "worker/vortex", {}, DRILL + 1)->object();
    Object* point = Object::Create("Bit point", drill);
    point->transform().SetLocalPosition(BIT_POINT);
    worker->vortexAnimation = &AddSprite(point, "Sparks", "worker/sparks", {}, DRILL + 2)->object();
    container->SetActive(false);
    tunnel.workerContainer = container;
    tunnel.worker = worker;
    return worker;
}

void AddUnlockedFace(Object* object, Tunnel& content, TunnelView& tunnel) {
    Object* face = Object::Create("Unlocked", object);
    tunnel.unlockedContainer = face;
    content.blockTemplate = AddBlockTemplate(face);
    AddWorker(face, content);

    tunnel.hireButtonSize = {280, 96};
    tunnel.hireButtonPosition = InTunnel(540, 66).xy();
    tunnel.upgradeButtonSize = {84, 84};
    tunnel.upgradeButtonPosition = InTunnel(1040, 60).xy();
    Object* canvas =
        AddWorldCanvas(face, "Worker button", tunnel.hireButtonSize, InTunnel(540, 66), WORKER_BUTTON);
    auto* image = canvas->AddComponent<engine::Image>();
    image->SetSprite("ui/button_buy");
    image->type = engine::Image::Type::Sliced;
    auto* button = canvas->AddComponent<engine::Button>();
    button->disabledSprite = engine::SpriteAtlas::Get("ui/button_disabled");
    button->disabledColor = engine::Color(1, 1, 1, 1);
    tunnel.workerButton = button;
    tunnel.upgradeButtonSprite = engine::SpriteAtlas::Get("ui/button_upgrade");
    tunnel.workerButtonText = AddPrice(button, 40);
    face->SetActive(false);
}

void AddUnlockingFace(Object* object, Tunnel& tunnel, TunnelView& view) {
    Object* face = AddClosedFace(object, "Unlocking");
    AddPicture(face, "Hourglass", "tunnel/hourglass", {90, 90}, OnFace(380, 62));
    view.timeLeft = AddLabel(face, "Time left", 48, {250, 80}, OnFace(440 + 125, 62),
                             engine::FontCache::NUMBERS_FONT, engine::Alignment::MiddleLeft);
    engine::Button* watchAd = AddBuyButton(face, "Watch ad", {200, 84}, OnFace(800, 64));
    AddPicture(&watchAd->object(), "Icon", "icons/ad", {67, 67}, {0, 3});
    // Grey from the first frame; its AdButton enables it once an ad can be watched.
    watchAd->SetInteractable(false);
    watchAd->object().AddComponent<AdButton>();
    watchAd->onClick.AddListener(&tunnel, &Tunnel::WatchAdToSkipWaiting);
    watchAd->object().SetActive(false);
    view.watchAd = watchAd;
    view.unlockingInProgressContainer = face;
}

void AddLockedFace(Object* object, TunnelView& tunnel) {
    Object* face = AddClosedFace(object, "Locked");
    tunnel.buyMoney = AddBuyButton(face, "Buy with money", {360, 96}, OnFace(330, 64));
    tunnel.buyMoneyText = AddPrice(tunnel.buyMoney.Get(), 42);
    tunnel.buyCrystals = AddBuyButton(face, "Buy with crystals", {360, 96}, OnFace(740, 64));
    tunnel.buyCrystalsText = AddPrice(tunnel.buyCrystals.Get(), 42);
    tunnel.lockedContainer = face;
}

void AddLevelGateFace(Object* object, TunnelView& tunnel) {
    Object* face = AddClosedFace(object, "Level gate");
    AddPicture(face, "Padlock", "tunnel/padlock", {90, 90}, OnFace(330, 64));
    tunnel.requiredLevelInTooSmallLevelContainer =
        AddLabel(face, "Required level", 46, {440, 80}, OnFace(390 + 220, 64), engine::FontCache::UI_FONT,
                 engine::Alignment::MiddleLeft);
    tunnel.tooSmallLevelContainer = face;
}

// One floor: the passage, its number plate and its four faces, all hidden until the manager
// shows the one the record calls for.
Object* AddTunnelTemplate(Object* mine) {
    Object* object = Object::Create("Tunnel", mine);
    const float top = VIEW_TOP - TOP_BAR_HEIGHT * PX;
    object->transform().SetLocalPosition({0, top - TUNNEL_HEIGHT / 2 * PX, 0});
    auto* tunnel = object->AddComponent<Tunnel>();
    object->AddComponent<TunnelSimulation>();
    TunnelView* view = object->AddComponent<PricedTunnelView>();
    tunnel->view = view;
    AddSprite(object, "Back wall", "tunnel/back_wall", InTunnel(540 + ROW_SHIFT, 60), WALL);
    AddSprite(object, "Floor", "tunnel/floor", InTunnel(540 + ROW_SHIFT, 135), WALL);
    AddNumberPlate(object, *view);
    AddUnlockedFace(object, *tunnel, *view);
    AddUnlockingFace(object, *tunnel, *view);
    AddLockedFace(object, *view);
    AddLevelGateFace(object, *view);
    object->SetActive(false);
    return object;
}

// The first segment of both side posts, from the top of the first tunnel down.
void AddColumns() {
    Object* object = Object::Create("Columns");
    auto* columns = object->AddComponent<ColumnsManager>();
    const float top = VIEW_TOP - TOP_BAR_HEIGHT * PX;
    const float y = top - 750.0f / 2 * PX;
    columns->leftColumn =
        &AddSprite(object, "Left", "columns/column_left", {-500 * PX, y, 0}, COLUMNS)->object();
    columns->rightColumn =
        &AddSprite(object, "Right", "columns/column_right", {500 * PX, y, 0}, COLUMNS)->object();
}

// Up above down at the right edge, level with the bottom buttons and clear of them, both lifted
// over the banner with everything else at the bottom of the screen.
void AddMoveButtons(CameraSettings& camera) {
    engine::Canvas* canvas = engine::Ui::CreateCanvas("Mine controls");
    canvas->sortingOrder = ScreenLayer::MAIN_SCREEN;
    Object* area = engine::Ui::Create("Move buttons", &canvas->object());
    engine::RectOf(*area).Stretch();
    area->AddComponent<AdjustWithAdBanner>();
    struct Arrow {
        const char* name;
        const char* sprite;
        float y;
        bool up;
    };
    for (const Arrow& arrow :
         {Arrow{"Move up", "ui/arrow_up", 210, true}, Arrow{"Move down", "ui/arrow_down", 90, false}}) {
        engine::Button* button = engine::Ui::CreateButton(area, arrow.name, arrow.sprite, {110, 110});
        engine::RectTransform& rect = engine::RectOf(button->object());
        rect.SetAnchors({1, 0}, {1, 0});
        rect.SetAnchoredPosition({-62, arrow.y});
        button->disabledColor = engine::Color(0.45f, 0.45f, 0.45f, 0.75f);
        // Tall screens are narrow for their height, so the arrows grow a little there.
        auto* nudge = button->object().AddComponent<MoveAndScaleObjectBasedOnScreenAspect>();
        nudge->maxScale = 1.12f;
        nudge->positionXMaxAddend = -7;
        nudge->positionYMaxAddend = arrow.up ? 14 : 0;
        const bool up = arrow.up;
        engine::Ref<CameraSettings> settings(&camera);
        button->onClick.AddListener([settings, up] {
            if (settings) settings->Move(up);
        });
        (up ? camera.moveUp : camera.moveDown) = button;
    }
}

// The texts that rise from a block as work is done and paid, and the bomb's burst on a block.
void AddBlockEffects(Object* mine) {
    ObjectPool& pool = ObjectPool::Instance();
    engine::Text* text = AddLabel(mine, "Floating text", 44, {320, 60}, {}, engine::FontCache::NUMBERS_FONT);
    text->raycastTarget = false;
    auto* rise = text->object().AddComponent<EffectAnimation>();
    rise->duration = 1.3f;
    rise->rise = {0, 56};
    rise->fadeFrom = 0.55f;
    text->object().SetActive(false);
    pool.pools.push_back({PoolType::WorkProgressOrEffectAnimation, &text->object(), EFFECT_POOL_SIZE});

    engine::Image* burst = AddPicture(mine, "Explosion", "effects/explosion_1", {160, 160}, {});
    auto* frames = burst->object().AddComponent<EffectAnimation>();
    for (const char* frame : {"effects/explosion_1", "effects/explosion_2", "effects/explosion_3"})
        frames->frames.push_back(engine::SpriteAtlas::Get(frame));
    frames->duration = 0.21f;
    frames->startScale = 0.8f;
    frames->endScale = 1.3f;
    burst->object().SetActive(false);
    pool.pools.push_back({PoolType::ExplosionAnimation, &burst->object(), EFFECT_POOL_SIZE / 4});
}

void AddBlockSprites(Object* managers) {
    auto* sprites = Object::Create("BlockSprites", managers)->AddComponent<BlockSprites>();
    for (int units = 1; units <= 8; ++units)
        sprites->blocks.push_back(engine::SpriteAtlas::Get("blocks/block_" + std::to_string(units)));
    sprites->superBlocks = {engine::SpriteAtlas::Get("blocks/super_money"),
                            engine::SpriteAtlas::Get("blocks/super_crystals")};
}

}  // namespace

void Scenes::BuildMine(engine::Object* managers, engine::Camera* camera) {
    auto* settings = Object::Create("CameraSettings", managers)->AddComponent<CameraSettings>();
    settings->gameCamera = camera;
    AddBlockSprites(managers);
    Object* mine = Object::Create("Mine");
    auto* tunnels = mine->AddComponent<TunnelsManager>();
    tunnels->tunnelDistance = {0, -TUNNEL_PITCH, 0};
    tunnels->tunnelTemplate = AddTunnelTemplate(mine);
    AddBlockEffects(mine);
    AddColumns();
    AddMoveButtons(*settings);
}

}  // namespace game
