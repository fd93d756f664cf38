/*
 * Checks how anchors, pivot, size delta and anchored position turn into a rectangle inside the
 * parent, and that the anchored values hold when the parent is resized or replaced or the object
 * is copied. It also covers the way back, from a moved transform to the anchored position, and the
 * size of the screen canvas. The tests build small trees under a canvas, change one thing and
 * compare the local position or rectangle with numbers worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/presentation_fixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/world/screen.h"

namespace engine {
namespace {

class RectTransformTest : public PresentationTest {};

// The child's rectangle in its parent's space: its lower left corner and size.
Rect InParent(const RectTransform& child) {
    // rect() is relative to the child's own pivot, so adding the pivot's local position moves it
    // into the parent's space. Scale and rotation are left out, so this holds only for children
    // that have neither.
    const Rect r = child.rect();
    const Vector3 p = child.localPosition();
    return {p.x + r.x, p.y + r.y, r.width, r.height};
}

// One row of the table below. The name serves both as the child's name and as the trace printed
// with a failure.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in a 400×200 parent centred on its own origin
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    // The size is the anchor span times the parent's size, plus sizeDelta; the pivot sits at its
    // own fraction of the anchor span, moved by anchoredPosition. For the left half: the width is
    // 0.5 * 400 + 0 = 200, the pivot's x is -200 + 5 = -195, and as the pivot is on the left edge
    // the rectangle starts there.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        {"centred and moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 50},
         {-40, -45, 100, 50}},
        {"top left corner, pivot top left", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 50}, {-200, 50, 100, 50}},
        {"top left corner, pivot centre",
         {0, 1},
         {0, 1},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-250, 75, 100, 50}},
        {"bottom right, inset", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {90, -90, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}},
        {"stretched with margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {-180, -90, 360, 180}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {-200, 40, 400, 60}},
        {"left half, pivot left", {0, 0}, {0.5f, 1}, {0, 0.5f}, {5, 0}, {0, 0}, {-195, -100, 200, 200}},
    };
    Canvas* canvas = Ui::CreateCanvas("Canvas");
    Object* parent = Ui::Create("Parent", &canvas->object(), {400, 200});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Object* child = Ui::Create(c.name, parent);
        RectTransform& r = RectOf(*child);
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        // Size and position are set last, so the values from the table are the ones in force when
        // the rectangle is read, whatever changing the anchors and pivot did before.
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.anchoredPosition);
        const Rect got = InParent(r);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
        EXPECT_FLOAT_EQ(got.width, c.expected.width);
        EXPECT_FLOAT_EQ(got.height, c.expected.height);
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
    Canvas* canvas = Ui::CreateCanvas("Canvas");
    Object* panel = Ui::Create("Panel", &canvas->object(), {400, 200});
    Object* fill = Ui::Create("Fill", panel);
    RectOf(*fill).Stretch();
    Object* corner = Ui::Create("Corner", panel, {20, 20});
    RectOf(*corner).SetAnchors({1, 1}, {1, 1});
    RectOf(*corner).SetAnchoredPosition({-10, -10});

    RectOf(*panel).SetSizeDelta({600, 300});

    EXPECT_EQ(InParent(RectOf(*fill)), (Rect{-300, -150, 600, 300}));
    EXPECT_EQ(RectOf(*corner).anchoredPosition(), (Vector2{-10, -10}));
    // The top right corner of the 600 by 300 panel is at (300, 150) from its centre, and the
    // anchored offset of (-10, -10) is unchanged.
    EXPECT_EQ(RectOf(*corner).localPosition(), (Vector3{290, 140, 0}));
}

TEST_F(RectTransformTest, MovesThroughTransformMoveTheAnchoredPosition) {
    Canvas* canvas = Ui::CreateCanvas("Canvas");
    Object* parent = Ui::Create("Parent", &canvas->object(), {400, 200});
    Object* child = Ui::Create("Child", parent, {10, 10});
    RectOf(*child).SetAnchors({0, 0}, {0, 0});
    RectOf(*child).SetAnchoredPosition({30, 40});

    // The anchor is the parent's lower left corner, (-200, -100), so the child starts at (-170,
    // -60). Moving it to x = -165 must be written back as -165 + 200 = 35, or the next layout
    // would undo the move.
    child->transform().SetLocalPosition(child->transform().localPosition() + Vector3{5, 0, 0});

    EXPECT_EQ(RectOf(*child).anchoredPosition(), (Vector2{35, 40}));
}

TEST_F(RectTransformTest, ReparentingAndCopyingKeepTheAnchoredPlace) {
    Canvas* canvas = Ui::CreateCanvas("Canvas");
    Object* small = Ui::Create("Small", &canvas->object(), {100, 100});
    Object* large = Ui::Create("Large", &canvas->object(), {500, 300});
    Object* badge = Ui::Create("Badge", small, {20, 20});
    RectOf(*badge).SetAnchors({1, 1}, {1, 1});
    RectOf(*badge).SetAnchoredPosition({-5, -5});

    badge->SetParent(large);
    RectOf(*badge).Refresh();
    // Half of 500 by 300 is (250, 150), less 5 on both axes. The copy under the 100 by 100 parent
    // gets 50 - 5 = 45 in the same way.
    EXPECT_EQ(RectOf(*badge).localPosition(), (Vector3{245, 145, 0}));

    Object* copy = Object::Instantiate(*badge, small);
    RectOf(*copy).Refresh();
    EXPECT_EQ(RectOf(*copy).anchoredPosition(), (Vector2{-5, -5}));
    EXPECT_EQ(RectOf(*copy).localPosition(), (Vector3{45, 45, 0}));
}

TEST_F(RectTransformTest, ScreenCanvasIsReferenceWideAndAsTallAsTheScreenShape) {
    Screen::SetSize(540, 960);
    // The width is fixed at 1080 units and the height follows the screen's shape: 1080 * 960 / 540
    // = 1920.
    EXPECT_EQ(Canvas::ScreenCanvasSize(), (Vector2{1080, 1920}));
    Screen::SetSize(1080, 2340);
    EXPECT_EQ(Canvas::ScreenCanvasSize(), (Vector2{1080, 2340}));
    EXPECT_FLOAT_EQ(Canvas::ScreenScale(), 1.0f);
}

}  // namespace
}  // namespace engine
