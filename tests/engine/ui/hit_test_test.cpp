#include <gtest/gtest.h>

#include "engine/render/sprite_atlas.h"

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/presentation_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_tree.h"
#include "engine/world/camera.h"

namespace engine {
namespace {

// Screen pixels of a canvas point on the 540×960 screen (canvas 1080×1920, half a pixel a unit).
Vector2 At(float x, float y) {
    // The canvas centre is pixel (270, 480) and y changes direction: At(0, 100) gives (270, 430).
    return {270 + x / 2, 480 - y / 2};
}

class HitTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        canvas = Ui::CreateCanvas("Canvas");
    }
    // A null parent stands for the fixture's canvas.
    Image* Box(const std::string& name, Object* parent, Vector2 size, Vector2 position = {}) {
        Object* o = Ui::Create(name, parent ? parent : &canvas->object(), size, position);
        return o->AddComponent<Image>();
    }
    static std::vector<std::string> Names(const std::vector<Graphic*>& hits) {
        std::vector<std::string> names;
        for (Graphic* g : hits) names.push_back(g->object().name());
        return names;
    }
    // Press and release each get a frame of their own, so that both are processed as separate
    // events.
    void Tap(Vector2 screen) {
        Input::PressPointer(Input::MOUSE, screen);
        Frame();
        Input::ReleasePointer(Input::MOUSE, screen);
        Frame();
    }

    Canvas* canvas = nullptr;
};

TEST_F(HitTest, TopmostFirstFollowsHierarchyAndSiblingOrder) {
    Image* back = Box("Back", nullptr, {400, 400});
    Box("Child", &back->object(), {100, 100});
    Image* front = Box("Front", nullptr, {200, 200}, {50, 0});

    EXPECT_EQ(Names(UiTree::Raycast(At(0, 0))), (std::vector<std::string>{"Front", "Child", "Back"}));
    // Moving Back to the end of the siblings puts it, together with its child, over Front.
    back->object().SetAsLastSibling();
    EXPECT_EQ(Names(UiTree::Raycast(At(0, 0))), (std::vector<std::string>{"Child", "Back", "Front"}));
    front->object().SetActive(false);
    // Front spans x from -50 to 150 and would be hit at 140 if it were active. Child ends at 50,
    // so Back alone is left.
    EXPECT_EQ(Names(UiTree::Raycast(At(140, 0))), (std::vector<std::string>{"Back"}));
    EXPECT_TRUE(UiTree::Raycast(At(300, 0)).empty());
}

TEST_F(HitTest, CanvasesStackBySortingOrderAndGroupsAndMasksFilter) {
    Box("Low", nullptr, {400, 400});
    Canvas* top = Ui::CreateCanvas("Top");
    top->sortingOrder = 1;
    Object* panel = Ui::Create("Panel", &top->object(), {400, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    Box("Cover", panel, {400, 400});
    Image* viewport = Box("Viewport", nullptr, {100, 100}, {-300, 0});
    // The viewport takes no hits itself but still masks its row, which can be hit inside it.
    viewport->raycastTarget = false;
    viewport->object().AddComponent<RectMask>();
    Box("Row", &viewport->object(), {300, 50}, {0, 0});

    EXPECT_EQ(Names(UiTree::Raycast(At(0, 0))), (std::vector<std::string>{"Cover", "Low"}));
    // Turning this off on the group lets the point pass through the cover inside it to the lower
    // canvas.
    group->blocksRaycasts = false;
    EXPECT_EQ(Names(UiTree::Raycast(At(0, 0))), (std::vector<std::string>{"Low"}));
    EXPECT_EQ(Names(UiTree::Raycast(At(-300, 0))), (std::vector<std::string>{"Row"}));
    // The row spans x from -450 to -150, the mask only from -350 to -250.
    EXPECT_TRUE(UiTree::Raycast(At(-400, 0)).empty());  // the row reaches there, masked away
}

TEST_F(HitTest, AClickIsAPressAndAReleaseOnTheSameInteractableButton) {
    Button* ok = Ui::CreateButton(&canvas->object(), "Ok", "", {200, 100}, {});
    int clicks = 0;
    ok->onClick.AddListener([&clicks] { ++clicks; });

    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);

    Input::PressPointer(Input::MOUSE, At(0, 0));
    Frame();
    // The button reaches just 100 units to the side and 50 up, so this release is outside it and
    // the press must not count as a click.
    Input::ReleasePointer(Input::MOUSE, At(400, 400));  // let go beside it
    Frame();
    EXPECT_EQ(clicks, 1);

    ok->SetInteractable(false);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
    ok->SetInteractable(true);
    // The button is interactable again, so the unchanged count now comes from the missing
    // listener.
    ok->onClick.RemoveAllListeners();
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
}

class Counter : public Copyable<Counter> {
public:
    int hits = 0;
    void Hit() { ++hits; }
};

TEST_F(HitTest, BoundListenersFollowCopiesAndStopWithTheirTarget) {
    Object* row = Ui::Create("Row", &canvas->object(), {300, 100});
    auto* counter = row->AddComponent<Counter>();
    Button* buy = Ui::CreateButton(row, "Buy", "", {100, 100});
    // This listener names a component and its method, so a copied row can point it at its own
    // counter. The lambda below has no such target and is not carried over.
    buy->onClick.AddListener(counter, &Counter::Hit);
    int plain = 0;
    buy->onClick.AddListener([&plain] { ++plain; });

    Object* copy = Object::Instantiate(*row, &canvas->object());
    copy->GetComponentInChildren<Button>()->onClick.Invoke();
    EXPECT_EQ(copy->GetComponent<Counter>()->hits, 1);
    EXPECT_EQ(counter->hits, 0);
    EXPECT_EQ(plain, 0);  // a plain function stays with the original

    // Once its counter is gone the bound listener is skipped, while the lambda on the same button
    // still runs.
    Destroy(counter);
    buy->onClick.Invoke();
    EXPECT_EQ(plain, 1);
}

TEST_F(HitTest, DraggingAListCancelsTheButtonUnderTheFinger) {
    ScrollView* list = Ui::CreateScrollView(&canvas->object(), "List", {400, 300});
    for (int i = 0; i < 10; ++i) Ui::Create("Row", list->content.Get(), {400, 100});
    Button* button = Ui::CreateButton(list->content.Get(), "Buy", "", {400, 100});
    // As first sibling the button takes the top row, y from 50 to 150, so the press at y = 100
    // below lands on it.
    button->object().SetAsFirstSibling();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    UiTree::Raycast(At(0, 0));  // lays the list out
    ASSERT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);

    Input::PressPointer(Input::MOUSE, At(0, 100));
    Frame();
    // Moving 200 units up while pressed turns the press into a drag: the list scrolls towards its
    // end and the button gets no click.
    Input::MovePointer(Input::MOUSE, At(0, 300));
    Frame();
    Input::ReleasePointer(Input::MOUSE, At(0, 300));
    Frame();

    EXPECT_EQ(clicks, 0);
    EXPECT_LT(list->verticalNormalizedPosition(), 1);
    list->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0);
    const Vector2 bottom = RectOf(*list->content).anchoredPosition();
    // Ten rows and the button make 1100 units in a view of 300, so at the end the content has
    // moved up by 800.
    EXPECT_FLOAT_EQ(bottom.y, 1100 - 300);
}

TEST_F(HitTest, WorldCanvasesSitInTheWorldUnderScreenCanvases) {
    // A camera showing 100 pixels a unit, and a tunnel's canvas at (1, 2) with 100 canvas units a
    // world unit.
    Object::Create("Camera")->AddComponent<Camera>()->orthographicSize = 4.8f;
    Object* tunnel = Object::Create("Tunnel");
    tunnel->transform().SetPosition({1, 2, 0});
    Canvas* faces = Ui::CreateCanvas("Faces", Canvas::RenderMode::World, tunnel);
    faces->object().transform().SetLocalScale({0.01f, 0.01f, 1});
    RectOf(faces->object()).SetSizeDelta({560, 77});
    Button* hire = Ui::CreateButton(&faces->object(), "Hire", "", {100, 60}, {});
    RectOf(hire->object()).SetAnchoredPosition({-200, 0});

    const Vector2 onButton{270 + 100 * (1 - 2.0f), 480 - 100 * 2.0f};
    EXPECT_EQ(Names(UiTree::Raycast(onButton)), (std::vector<std::string>{"Hire"}));
    EXPECT_TRUE(EventSystem::IsOverUI(onButton));
    EXPECT_FALSE(EventSystem::IsOverScreenUI(onButton)) << "a widget in the world";
    Box("Cover", nullptr, {1080, 1920});
    EXPECT_EQ(Names(UiTree::Raycast(onButton)), (std::vector<std::string>{"Cover", "Hire"}));
    EXPECT_TRUE(EventSystem::IsOverScreenUI(onButton));
}

// A question about the screen's widgets alone still lays out the world's canvases, as every hit
// test does: what the next one finds cannot depend on which came before.
TEST_F(HitTest, EveryHitTestLaysOutEveryCanvas) {
    Object::Create("Camera")->AddComponent<Camera>()->orthographicSize = 4.8f;
    Canvas* faces = Ui::CreateCanvas("Faces", Canvas::RenderMode::World);
    RectOf(faces->object()).SetSizeDelta({400, 100});
    faces->object().AddComponent<HorizontalLayoutGroup>()->spacing = 10;
    Ui::Create("First", &faces->object(), {50, 50});
    EXPECT_FALSE(EventSystem::IsOverScreenUI(At(0, 0)));
    Object* second = Ui::Create("Second", &faces->object(), {50, 50});
    EXPECT_FALSE(EventSystem::IsOverScreenUI(At(0, 0)));
    EXPECT_FLOAT_EQ(second->transform().localPosition().x, -200 + 50 + 10 + 25) << "placed in the row";
}

TEST_F(HitTest, PointerOverUiSeesOnlyWidgetsThatTakeTaps) {
    // The bar covers y from 760 to 960, the top edge of the canvas; the centre stays free.
    Image* bar = Box("Bar", nullptr, {1080, 200}, {0, 860});
    EXPECT_TRUE(EventSystem::IsOverUI(At(0, 860)));
    EXPECT_FALSE(EventSystem::IsOverUI(At(0, 0)));
    // An image that takes no raycasts does not count as UI, even though it is still visible.
    bar->raycastTarget = false;
    EXPECT_FALSE(EventSystem::IsOverUI(At(0, 860)));

    bar->raycastTarget = true;
    // The same question is asked through the input, which answers for the pointer held down on the
    // bar.
    Input::PressPointer(Input::MOUSE, At(0, 860));
    Frame();
    EXPECT_TRUE(Input::IsPointerOverUI());
}

// The drawn width of an object's rectangle, in screen pixels, and the one taps go by.
float DrawnWidth(const Canvas& canvas, const Object& object, bool asDrawn) {
    std::vector<UiNode> nodes;
    UiTree::Collect(canvas, nodes, asDrawn);
    for (const UiNode& node : nodes) {
        if (node.object == &object) return node.toScreen.AxisScale().x * node.rect->rect().width;
    }
    return 0;
}

TEST_F(HitTest, APressShrinksTheButtonAtOnceAndItSpringsBackInRealTimeWhateverTheTimeScale) {
    struct Case {
        bool motion;
        float timeScale;
    };
    for (const Case& c : {Case{true, 1}, Case{true, 0}, Case{true, 4}, Case{false, 1}}) {
        PresentationTest::TearDown();
        SetUp();
        Button::SetPressMotion(c.motion);
        Time::SetTimeScale(c.timeScale);
        Button* buy = Ui::CreateButton(&canvas->object(), "Buy", "", {200, 100}, {});
        Box("Icon", &buy->object(), {80, 80});
        int clicks = 0;
        buy->onClick.AddListener([&clicks] { ++clicks; });
        const float full = DrawnWidth(*canvas, buy->object(), true);
        const float pressed = c.motion ? full * Button::PRESS_SCALE : full;
        // Held on its very edge: the press shows in the frame it lands in, on all the button holds.
        const Vector2 edge = At(99, 0);
        Input::PressPointer(Input::MOUSE, edge);
        Frame();
        EXPECT_NEAR(DrawnWidth(*canvas, buy->object(), true), pressed, 0.01f);
        EXPECT_NEAR(DrawnWidth(*canvas, *buy->object().Find("Icon"), true) / 40, pressed / 100, 0.01f);
        EXPECT_NEAR(DrawnWidth(*canvas, buy->object(), false), full, 0.01f) << "taps go by the whole button";
        EXPECT_EQ(buy->object().GetComponent<Graphic>()->stateTint(), buy->pressedColor);
        Input::ReleasePointer(Input::MOUSE, edge);
        Frame();
        EXPECT_EQ(clicks, 1) << "a press on the edge of a shrunk button still clicks";
        EXPECT_GT(DrawnWidth(*canvas, buy->object(), true), pressed - 0.01f);
        for (int i = 0; i < 8; ++i) Frame();  // 0.13 s of real time
        EXPECT_NEAR(DrawnWidth(*canvas, buy->object(), true), full, 0.01f)
            << "motion " << c.motion << ", time scale " << c.timeScale;
    }
}

TEST_F(HitTest, TheDisabledLookHoldsWhenTheSpriteChangesMeanwhile) {
    Button* buy = Ui::CreateButton(&canvas->object(), "Buy", "ui/button_buy", {360, 130});
    buy->disabledSprite = SpriteAtlas::Get("ui/button_disabled");
    auto* image = buy->object().GetComponent<Image>();
    buy->SetInteractable(false);
    // The disabled look is kept in stateSprite, apart from the image's own sprite, so this change
    // does not show yet. Enabling the button clears stateSprite and the new sprite appears.
    image->SetSprite("ui/button_round");  // a price changing its currency while unaffordable
    EXPECT_EQ(image->stateSprite(), buy->disabledSprite);
    buy->SetInteractable(true);
    EXPECT_EQ(image->stateSprite(), nullptr);
    EXPECT_EQ(image->sprite, SpriteAtlas::Get("ui/button_round"));
}

}  // namespace
}  // namespace engine
