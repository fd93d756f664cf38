#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/presentation_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "engine/world/box_collider_2d.h"
#include "engine/world/camera.h"
#include "engine/world/pointer_listener.h"
#include "engine/world/screen.h"

namespace engine {
namespace {

std::vector<std::string> heard;

class Probe : public Copyable<Probe>, public PointerListener {
public:
    void OnPointerEnter() override { heard.push_back("enter " + object().name()); }
    void OnPointerLeave() override { heard.push_back("leave " + object().name()); }
};

// Hears an enter only where no widget covers the pointer, as a block does.
class UncoveredProbe : public Copyable<UncoveredProbe>, public PointerListener {
public:
    void OnPointerEnter() override {
        if (!Input::IsPointerOverUI()) heard.push_back("enter " + object().name());
    }
};

// A camera of half height 4.8 at the origin: 100 screen pixels a unit on the 540×960 screen.
class PointerTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        heard.clear();
        Object::Create("Camera")->AddComponent<Camera>()->orthographicSize = 4.8f;
    }
    static Object* Block(const std::string& name, float x) {
        Object* block = Object::Create(name);
        block->transform().SetPosition({x, 0, 0});
        block->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
        block->AddComponent<Probe>();
        return block;
    }
    static Vector2 Screen(float x, float y) { return {270 + 100 * x, 480 - 100 * y}; }
};

TEST_F(PointerTest, ATapEntersAndThenLeaves) {
    Block("A", 0);
    Input::PressPointer(Input::MOUSE, Screen(0, 0));
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"enter A"}));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::lastPressPosition(), Screen(0, 0));

    Input::ReleasePointer(Input::MOUSE, Screen(0, 0));
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"enter A", "leave A"}));
    EXPECT_EQ(Input::touchCount(), 1);  // ended, still listed in the frame it ended
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetPointerDown());
}

TEST_F(PointerTest, ASlideAcrossThreeCollidersEntersAndLeavesEachOnceInOrder) {
    Block("A", -1);
    Block("B", 0);
    Block("C", 1);
    Input::PressPointer(Input::MOUSE, Screen(-2, 0));
    Frame();
    // One move far across: the path between the two positions is swept, B included.
    Input::MovePointer(Input::MOUSE, Screen(0.5f, 0));
    Frame();
    for (float x = 0.6f; x <= 2; x += 0.1f) Input::MovePointer(Input::MOUSE, Screen(x, 0.1f));
    Frame();
    Input::ReleasePointer(Input::MOUSE, Screen(2, 0));
    Frame();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"enter A", "leave A", "enter B", "leave B", "enter C", "leave C"}));
}

TEST_F(PointerTest, NoEventsWithoutAPressOrFromASwitchedOffCollider) {
    Object* a = Block("A", 0);
    Input::MovePointer(Input::MOUSE, Screen(0, 0));  // hovering
    Frame();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Input::pointerPosition(), Screen(0, 0));

    Input::PressPointer(Input::MOUSE, Screen(0, 0));
    Frame();
    a->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Input::MovePointer(Input::MOUSE, Screen(1, 0));
    Input::ReleasePointer(Input::MOUSE, Screen(1, 0));
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"enter A"}));
}

TEST_F(PointerTest, FingersAreSeparatePointersUnlessMultiTouchIsOff) {
    Block("A", -1);
    Block("B", 1);
    Input::PressPointer(1, Screen(-1, 0));
    Input::PressPointer(2, Screen(1, 0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter A", "enter B"}));
    Input::ReleasePointer(1, Screen(-1, 0));
    Input::ReleasePointer(2, Screen(1, 0));
    Frame();
    Frame();

    Input::SetMultiTouchEnabled(false);
    heard.clear();
    Input::PressPointer(1, Screen(-1, 0));
    Input::PressPointer(2, Screen(1, 0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter A"}));
}

// A window wider than 3:4 plays in a column at its middle: mouse and finger positions are counted
// from the column's left edge, on a dense screen as on a plain one.
TEST_F(PointerTest, InAWideWindowPointersArePlacedFromTheColumnsTopLeft) {
    engine::Screen::SetWindowSize(2000, 1600);  // a 1200-wide column from x = 400
    Input::SetPixelRatio({2, 2});               // the window is 1000x800 in window coordinates
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 500;
    mouse.button.y = 100;
    Input::HandleSdlEvent(mouse);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    Input::HandleSdlEvent(finger);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{600, 200}));
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{100, 800}));
}

TEST_F(PointerTest, TheTopmostColliderTakesThePointer) {
    Block("Under", 0);
    Block("Over", 0.1f);
    Input::PressPointer(Input::MOUSE, Screen(0.05f, 0));
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"enter Over"}));
}

TEST_F(PointerTest, ASweepAsksAboutWidgetsWhereEachColliderIsCrossed) {
    for (auto [name, x] : {std::pair{"Left", -2.0f}, std::pair{"Covered", 0.0f}, std::pair{"Right", 2.0f}}) {
        Object* block = Object::Create(name);
        block->transform().SetPosition({x, 0, 0});
        block->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
        block->AddComponent<UncoveredProbe>();
    }
    // A panel of 400×400 canvas units (200 px) over the middle block only.
    Canvas* canvas = Ui::CreateCanvas("Canvas");
    Ui::Create("Panel", &canvas->object(), {400, 400})->AddComponent<Image>();
    Input::PressPointer(Input::MOUSE, Screen(-2.5f, 0));
    Frame();
    Input::MovePointer(Input::MOUSE, Screen(2.5f, 0));  // one move, both ends off the panel
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"enter Left", "enter Right"}));
}

TEST_F(PointerTest, APressOnTheWorldSweepsOnUnderWidgetsThatStandInTheWorld) {
    struct Case {
        bool worldWidget;
        float pressAt;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases{
        {true, -2.5f, {"enter Left", "enter Covered", "enter Right"}},
        {false, -2.5f, {"enter Left", "enter Right"}},
        // Went down on the widget: a tap on it, or a slide off it, leaves the block under it alone.
        {true, 0, {"enter Right"}},
    };
    for (const Case& c : cases) {
        PresentationTest::TearDown();
        SetUp();
        for (auto [name, x] :
             {std::pair{"Left", -2.0f}, std::pair{"Covered", 0.0f}, std::pair{"Right", 2.0f}}) {
            Object* block = Object::Create(name);
            block->transform().SetPosition({x, 0, 0});
            block->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
            block->AddComponent<UncoveredProbe>();
        }
        // A widget a unit square over the middle block: a button in the world, or on the screen.
        Object* root = Ui::Create("Canvas", nullptr, {100, 100});
        auto* canvas = root->AddComponent<Canvas>();
        if (c.worldWidget) {
            canvas->renderMode = Canvas::RenderMode::World;
            root->transform().SetLocalScale({0.01f, 0.01f, 1});
            Ui::Create("Button", root, {100, 100})->AddComponent<Image>();
        } else {
            Ui::Create("Button", root, {200, 200})->AddComponent<Image>();
        }
        Input::PressPointer(Input::MOUSE, Screen(c.pressAt, 0));
        Frame();
        Input::MovePointer(Input::MOUSE, Screen(2.5f, 0));
        Frame();
        EXPECT_EQ(heard, c.heard) << "world widget " << c.worldWidget << ", pressed at " << c.pressAt;
    }
}

}  // namespace
}  // namespace engine
