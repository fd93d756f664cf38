/*
 * Builds a tunnel scene and a full interface by hand, draws both once with the software renderer
 * and saves the result as a PNG. Small helpers create sprites, images, labels and buttons, and
 * most of them note the picture names they use in a shared set. The world is built first and the
 * interface second, because the interface ends with a sheet of the atlas pictures still missing
 * from that set. The test then runs one frame, draws the world before the canvases, checks that
 * each atlas picture has a cached texture and reads the PNG back to check its size.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/object.h"
#include "engine/presentation_fixture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/surface_renderer.h"
#include "engine/render/texture.h"
#include "engine/text/rich_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_drawable.h"

namespace engine {
namespace {

// Draws one of every widget and every picture of the atlas into a 540×960 software target and
// writes it as a PNG (presentation_render.png in the working folder, or $STRATUM_RENDER_OUT) to
// be looked at.
class PresentationRender : public PresentationTest {
protected:
    // The inline names are registered after the base SetUp, which resets the engine. Sprite tags
    // in the label markup, such as the one naming Money, rely on them to find their icon.
    void SetUp() override {
        PresentationTest::SetUp();
        RichText::SetInlineSprite("Money", "icons/coin");
        RichText::SetInlineSprite("Crystals", "icons/crystal");
        RichText::SetInlineSprite("Advertisement", "icons/ad");
    }

    // Places a picture in the world at z 0 on an object of the same name. With a parent the
    // position is local to it, as the drill's vortex and sparks need.
    SpriteRenderer* Sprite(const std::string& name, Vector2 at, int order = 0, Object* parent = nullptr) {
        used.insert(name);
        Object* o = Object::Create(name, parent);
        o->transform().SetLocalPosition({at.x, at.y, 0});
        auto* sprite = o->AddComponent<SpriteRenderer>();
        sprite->SetSprite(name);
        sprite->sortingOrder = order;
        return sprite;
    }
    // The picture name doubles as the object name, and recording it keeps the picture out of the
    // sheet. Images made without this helper need their sprite names added to the set by hand.
    Image* Picture(Object* parent, const std::string& name, Vector2 size, Vector2 at = {}) {
        used.insert(name);
        Image* image = Ui::CreateImage(parent, name, name, size);
        RectOf(image->object()).SetAnchoredPosition(at);
        return image;
    }
    // White text with an outline is the default here. The row captions and the tooltip change the
    // returned label to a dark colour without an outline.
    Text* Label(Object* parent, const std::string& text, float size, Vector2 box, Vector2 at = {}) {
        Text* label = Ui::CreateText(parent, "Label", text, size, box);
        RectOf(label->object()).SetAnchoredPosition(at);
        label->color = Color{1, 1, 1};
        label->outlineWidth = 3;
        return label;
    }
    // Both looks are recorded, though the disabled picture appears only on buttons that the caller
    // later makes non-interactable.
    Button* BuyButton(Object* parent, const std::string& label, Vector2 size, Vector2 at) {
        used.insert("ui/button_buy");
        used.insert("ui/button_disabled");
        Button* button = Ui::CreateButton(parent, "Buy", "ui/button_buy", size, label);
        button->disabledSprite = SpriteAtlas::Get("ui/button_disabled");
        RectOf(button->object()).SetAnchoredPosition(at);
        return button;
    }

    void BuildWorld();
    void BuildInterface(Canvas& canvas);

    // Names of the pictures placed so far. A name missing here is shown a second time in the
    // sheet; a name added without drawing its picture would leave that picture without a texture
    // and fail the test.
    std::set<std::string> used;
};

void PresentationRender::BuildWorld() {
    Camera* camera = Object::Create("Camera")->AddComponent<Camera>();
    // The size is half the visible height: 5.6 units across at 960 / 540 give about 9.96 units of
    // height, so about 4.98.
    camera->orthographicSize = 5.6f * 960 / 540 / 2;  // 5.6 units across the screen
    // Dividing by this turns picture pixels into world units. The left column, for instance,
    // stands 40 pixels inside the view's left edge at -2.8.
    const float unit = SpriteAtlas::PIXELS_PER_UNIT;
    Sprite("background/rock", {0, 1.9f}, -10);
    Sprite("columns/column_left", {-2.8f + 40 / unit, 1.9f}, 5);
    Sprite("columns/column_right", {2.8f - 40 / unit, 1.9f}, 5);

    // Three tunnels from the top: working, being unlocked, waiting for a level.
    const float pitch = 0.7742f;
    const float wallHeight = 120 / unit, floorHeight = 30 / unit;
    const char* blocks[] = {"blocks/block_1", "blocks/block_2", "blocks/block_3", "blocks/block_4",
                            "blocks/block_5", "blocks/block_6", "blocks/block_7", "blocks/block_8"};
    for (int t = 0; t < 3; ++t) {
        // The tops are 3.6, 2.8258 and 2.0516. The wall hangs from the top, and the floor follows
        // directly under the wall's lower edge.
        const float top = 3.6f - t * pitch;
        Sprite("tunnel/back_wall", {0, top - wallHeight / 2});
        Sprite("tunnel/floor", {0, top - wallHeight - floorHeight / 2});
        const float floorTop = top - wallHeight;
        // Order 6 keeps the plates over the left column, which stands at the same x with order 5.
        Sprite(t == 0 ? "tunnel/number_plate_unlocked" : "tunnel/number_plate_locked",
               {-2.8f + 40 / unit, top - 60 / unit}, 6);
        if (t == 0) {
            for (int i = 0; i < 8; ++i) {
                // The eight blocks run from x = -2.105 to about 2.099 in steps of 0.600582. Order
                // 1 puts them over the wall and floor at 0.
                SpriteRenderer* block = Sprite(blocks[i], {-2.105f + i * 0.600582f, floorTop + 0.239f}, 1);
                block->flipX = i % 2 == 1;
                // The first three blocks get one crack picture each at the same spot, with order 2
                // so that it lies over the block.
                if (i < 3)
                    Sprite(i == 0   ? "blocks/cracks_1"
                           : i == 1 ? "blocks/cracks_2"
                                    : "blocks/cracks_3",
                           {-2.105f + i * 0.600582f, floorTop + 0.239f}, 2);
            }
        } else if (t == 1) {
            // The cover lies over the wall at order 0, and the hourglass goes over the cover at
            // order 2.
            Sprite("tunnel/cover", {0, top - wallHeight / 2}, 1);
            Sprite("tunnel/hourglass", {-2.8f + 380 / unit, top - 62 / unit}, 2);
        } else {
            Sprite("tunnel/cover", {0, top - wallHeight / 2}, 1);
            Sprite("tunnel/padlock", {-2.8f + 330 / unit, top - 64 / unit}, 2);
        }
    }
    // A fourth tunnel with the drill at work, the boosts and an explosion.
    const float top = 3.6f - 3 * pitch, floorTop = top - wallHeight;
    Sprite("tunnel/back_wall", {0, top - wallHeight / 2});
    Sprite("tunnel/floor", {0, top - wallHeight - floorHeight / 2});
    Sprite("tunnel/number_plate_unlocked", {-2.8f + 40 / unit, top - 60 / unit}, 6);
    // The drill stands 0.519 to the left of the second block position, at x of about -2.023.
    SpriteRenderer* drill = Sprite("worker/drill", {-2.105f + 0.600582f - 0.519f, floorTop + 0.228f}, 3);
    // Children are placed relative to their parent, so an empty offset puts the vortex right on
    // the drill. Orders 4 and 5 follow the drill's 3.
    Sprite("worker/vortex", {}, 4, &drill->object());
    Sprite("worker/sparks", {61 / unit, -1 / unit}, 5, &drill->object());
    const char* rest[] = {"blocks/block_1",     "blocks/super_money",  "blocks/super_crystals",
                          "power_ups/offer",    "effects/explosion_1", "effects/explosion_2",
                          "effects/explosion_3"};
    // Positions start at i + 1, leaving the first one to the drill: i = 0 lands at about -1.504
    // and i = 6 at about 2.099. The offer, i = 3, has a height of its own, and the explosions from
    // i = 4 on take order 4 instead of 1.
    for (int i = 0; i < 7; ++i) {
        const float y = i == 3 ? floorTop + 57 / unit : floorTop + 0.239f;
        Sprite(rest[i], {-2.105f + (i + 1) * 0.600582f, y}, i >= 4 ? 4 : 1);
    }
    // Order 8 is the highest in this scene, so the hand lies over its neighbours. Its rotation
    // covers the drawing of turned pictures.
    SpriteRenderer* hand = Sprite("ui/hand", {-2.105f + 2 * 0.600582f, floorTop + 0.1f}, 8);
    hand->transform().SetLocalRotation(20);
}

// Positions are canvas units from the parent's centre with y pointing up, on a canvas of 1080×1920
// shown at half a pixel a unit. The top bar at (0, 880) is therefore centred on pixel row 40.
void PresentationRender::BuildInterface(Canvas& canvas) {
    Object* root = &canvas.object();
    // The top bar: amounts on dark pills, the level with its bar.
    used.insert("ui/pill_dark");
    Object* bar = Ui::Create("Top bar", root, {1080, 150}, {0, 880});
    // The group positions the pills, so they get no position of their own: three of 310 with two
    // gaps of 16 take 962 of the 1080 units.
    auto* row = bar->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 16;
    row->childAlignment = Alignment::MiddleCenter;
    for (const char* amount :
         {"1.2<size=90%>K</size> <sprite name=\"Money\">", "35 <sprite name=\"Crystals\">",
          "45.5<size=90%>aa</size> <sprite name=\"Money\">/s"}) {
        // The object is named Pill and not after its sprite, so the sprite had to be recorded by
        // hand above.
        Image* pill = Ui::CreateImage(bar, "Pill", "ui/pill_dark", {310, 96});
        Label(&pill->object(), amount, 44, {300, 96})->font = FontCache::NUMBERS_FONT;
    }
    Image* star = Picture(root, "icons/level_star", {110, 110}, {-440, 760});
    Label(&star->object(), "12", 34, {100, 100}, {0, 6});
    Slider* experience = Ui::CreateSlider(root, "Experience", "ui/bar_back", "ui/bar_fill", {400, 48}, 7);
    // The slider's two pictures went through no helper, so they are recorded here.
    used.insert("ui/bar_back");
    used.insert("ui/bar_fill");
    RectOf(experience->object()).SetAnchoredPosition({-150, 760});
    // This bar just displays progress and must not react to the pointer.
    experience->interactable = false;
    experience->SetValue(0.65f);
    Picture(root, "icons/level_up", {110, 110}, {130, 760});
    Image* plus = Picture(root, "ui/button_plus", {72, 72}, {470, 880});
    plus->object().AddComponent<Button>();
    Image* ad = Picture(root, "ui/button_round", {110, 110}, {300, 760});
    Picture(&ad->object(), "icons/ad", {64, 64}, {0, 4});
    Picture(root, "icons/double_income", {100, 100}, {420, 760});

    // A medium panel: a scrolling list of upgrade rows with their pay buttons.
    Image* panel = Picture(root, "ui/panel_medium", {630, 720}, {-215, -600});
    Label(&panel->object(), "Upgrades", 52, {500, 70}, {0, 292})->outlineColor = Color::FromRgb(0x3B2416);
    Picture(&panel->object(), "ui/button_close", {90, 90}, {285, 330});
    // Six rows of 150 need at least 900 units in a view of 560, so the list has something to
    // scroll and to cut off.
    ScrollView* list = Ui::CreateScrollView(&panel->object(), "List", {560, 560}, 12);
    RectOf(list->object()).SetAnchoredPosition({0, -36});
    const char* upgrades[] = {"upgrades/players_power_of_destroying_blocks",
                              "upgrades/chances_for_super_block",
                              "upgrades/experience",
                              "upgrades/better_blocks",
                              "upgrades/reward_for_destroying_super_block",
                              "upgrades/time_of_showing_super_block"};
    const char* names[] = {"Increase the power of the player swap",
                           "Increase chances for super block appear",
                           "Increase the experience gained for destroying blocks",
                           "Increase chances for better block appear",
                           "Increase reward for destroying super blocks",
                           "Increase the time of showing super block"};
    used.insert("ui/pill");
    for (int i = 0; i < 6; ++i) {
        // Rows go under the list's content and not under the list itself, since the content is
        // what scrolls.
        Image* line = Ui::CreateImage(list->content.Get(), "Row", "ui/pill", {560, 150});
        Picture(&line->object(), upgrades[i], {110, 110}, {-205, 0});
        Text* caption = Label(&line->object(), names[i], 24, {220, 130}, {-25, 0});
        caption->wrap = true;
        caption->alignment = Alignment::MiddleLeft;
        caption->color = Color::FromRgb(0x3B2416);
        caption->outlineWidth = 0;
        // Rows 2 and 5 are priced in crystals, the others with a plain amount.
        Button* pay =
            BuyButton(&line->object(), i % 3 == 2 ? "5 <sprite name=\"Crystals\">" : "1.5<size=90%>M</size>",
                      {170, 84}, {175, 0});
        // Odd rows are disabled. Both kinds of price thus appear in both states: row 2 shows
        // crystals enabled and row 5 shows them disabled.
        pay->SetInteractable(i % 2 == 0);
        Picture(&line->object(), "ui/button_info", {56, 56}, {-250, 50});
    }
    // 1 is the top of the list and 0 its end. It is set once the rows exist, so the first upgrades
    // are the ones in view.
    list->SetVerticalNormalizedPosition(1);

    // A bottom panel with its tabs.
    Image* bottom = Picture(root, "ui/panel_bottom", {430, 720}, {320, -600});
    Object* tabs = Ui::Create("Tabs", &bottom->object(), {430, 90}, {0, 382});
    auto* tabRow = tabs->AddComponent<HorizontalLayoutGroup>();
    // Aligning at the bottom lets the open tab, 90 high, rise above the closed ones of 76 while
    // they share one lower edge.
    tabRow->childAlignment = Alignment::LowerCenter;
    for (const char* icon : {"icons/upgrades", "icons/skills", "icons/crystals_shop"}) {
        const bool open = std::string(icon) == "icons/skills";
        Image* tab = Picture(tabs, open ? "ui/tab_active" : "ui/tab_inactive", {140, open ? 90.0f : 76.0f});
        Picture(&tab->object(), icon, {64, 64}, {0, 6});
    }
    // Round buttons, arrows, the tooltip, the backdrop and a half-faded group.
    Image* round = Picture(root, "ui/button_round", {130, 130}, {-440, 20});
    Picture(&round->object(), "icons/crystals_shop", {80, 80}, {0, 4});
    Picture(root, "ui/arrow_up", {110, 110}, {-300, 20});
    Picture(root, "ui/arrow_down", {110, 110}, {-180, 20});
    Picture(root, "ui/button_upgrade", {100, 100}, {-60, 20});
    Image* tip = Picture(root, "ui/tooltip", {420, 150}, {230, 40});
    Text* tipText = Label(&tip->object(),
                          "<i>Midas</i> <color=#FADA58>touch</color> turns blocks into <b>super</b> blocks",
                          26, {380, 90}, {0, 14});
    tipText->wrap = true;
    tipText->color = Color::FromRgb(0x3B2416);
    tipText->outlineWidth = 0;
    Image* cover = Picture(root, "ui/backdrop", {220, 100}, {-420, -95});
    Label(&cover->object(), "backdrop", 30, {220, 60});
    Object* faded = Ui::Create("Faded", root, {300, 100}, {-130, -95});
    // The group's alpha carries over to its children, so the button added next is drawn half
    // transparent.
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    BuyButton(faded, "Free <sprite name=\"Advertisement\">", {300, 100}, {});
    Button* pressed = BuyButton(root, "Pressed", {220, 100}, {150, -95});
    // The handler is called directly with empty event data. No release follows, so the button is
    // still held down when the picture is drawn.
    pressed->OnPointerDown({});
    Button* off = BuyButton(root, "Disabled", {220, 100}, {400, -95});
    off->SetInteractable(false);
    Picture(root, "ui/hand", {120, 120}, {-20, -60});

    // Every picture not shown above, as a sheet in the bottom panel.
    Object* grid = Ui::Create("Sheet", &bottom->object(), {390, 620}, {0, -20});
    // Four cells fit in a row: 4 × 90 + 3 × 8 = 384 of the 390 units.
    auto* cells = grid->AddComponent<GridLayoutGroup>();
    cells->cellSize = {90, 90};
    cells->spacing = {8, 8};
    cells->childAlignment = Alignment::UpperCenter;
    // This has to stay the last step, after the names above have been recorded. Picture adds to
    // the set here too, but the loop walks the atlas names and not the set.
    for (const std::string& name : SpriteAtlas::Names()) {
        if (used.count(name) || name == "ui/backdrop" || name == "ui/tooltip") continue;
        // Pictures that are not square keep their proportions inside the square cell.
        Picture(grid, name, {90, 90})->preserveAspect = true;
    }
}

TEST_F(PresentationRender, EveryWidgetAndPictureDrawsIntoThePng) {
    const auto names = SpriteAtlas::Names();
    ASSERT_FALSE(names.empty()) << "no art in the data folder";
    SurfaceRenderer renderer(540, 960);
    BuildWorld();
    Canvas* canvas = Ui::CreateCanvas("Canvas");
    BuildInterface(*canvas);
    // The tick comes between building and drawing, so what is drawn has been through a frame.
    Frame();

    renderer.Clear(Color::FromRgb(0x241810));
    // The world goes first, because the screen canvases have to cover it.
    WorldDrawable::DrawAll(renderer);
    Canvas::DrawScreenCanvases(renderer);
    renderer.Present();

    for (const std::string& name : names) {
        auto sprite = SpriteAtlas::Get(name);
        // A missing sprite stops the test here, before its path is read. A missing texture is only
        // noted, so one run reports each picture that was not drawn.
        ASSERT_TRUE(sprite) << name;
        EXPECT_TRUE(renderer.CachedTexture(sprite->path)) << name;
    }
    const char* configured = std::getenv("STRATUM_RENDER_OUT");
    const std::string path = configured ? configured : "presentation_render.png";
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    std::printf("presentation render: %s\n", std::filesystem::absolute(path).c_str());

    // Loading the file again proves that it is a readable image of the full size. The loaded
    // surface belongs to the test and is freed below.
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    SDL_FreeSurface(png);
}

}  // namespace
}  // namespace engine
