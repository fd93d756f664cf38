/*
 * Checks where the vertical, horizontal and grid layout groups put their children and what sizes
 * they give. A test adds a group component to the shared 300 by 400 object, creates children,
 * calls Apply and compares top left corners measured downwards from the group's top left.
 * Positions and sizes are read only after Apply has run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/presentation_fixture.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {
namespace {

class LayoutGroupTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        canvas = Ui::CreateCanvas("Canvas");
        group = Ui::Create("Group", &canvas->object(), {300, 400});
        RectOf(*group).SetPivot({0, 1});  // the group's top left is its origin
    }
    std::vector<Object*> Rows(std::vector<Vector2> sizes) {
        std::vector<Object*> rows;
        for (Vector2 s : sizes) rows.push_back(Ui::Create("Row", group, s));
        return rows;
    }
    // A child's top left corner relative to the group's top left, y down.
    static Vector2 TopLeft(const Object& child) {
        const RectTransform& r = RectOf(child);
        // rect() is measured from the child's pivot and localPosition() from the group's, so the
        // sum is relative to the group's top left only because SetUp puts the pivot there. A 100
        // by 30 row with a central pivot at (150, -35) has its top edge at -35 - 15 + 30 = -20,
        // which gives (100, 20).
        const Rect own = r.rect();
        const Vector3 p = r.localPosition();
        return {p.x + own.x, -(p.y + own.y + own.height)};
    }

    Canvas* canvas = nullptr;
    Object* group = nullptr;
};

TEST_F(LayoutGroupTest, VerticalStacksTopDownWithPaddingSpacingAndAlignment) {
    auto* layout = group->AddComponent<VerticalLayoutGroup>();
    layout->padding = {10, 10, 20, 0};
    layout->spacing = 5;
    layout->childAlignment = Alignment::UpperCenter;
    auto rows = Rows({{100, 30}, {200, 40}});
    // The insertion changes only this vector, so rows[2] is now the 200 by 40 row. It starts at 20
    // + 30 + 5 = 55.
    rows.insert(rows.begin() + 1, Ui::Create("Hidden", group, {50, 50}));
    rows[1]->SetActive(false);
    layout->Apply();

    EXPECT_EQ(TopLeft(*rows[0]), (Vector2{100, 20}));  // (280 - 100) / 2 + 10
    EXPECT_EQ(TopLeft(*rows[2]), (Vector2{50, 55}));   // inactive rows take no room

    layout->controlChildWidth = true;
    layout->Apply();
    EXPECT_EQ(RectOf(*rows[2]).size(), (Vector2{280, 40}));
}

TEST_F(LayoutGroupTest, HorizontalLinesUpAndCentresAcross) {
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 10;
    layout->childAlignment = Alignment::MiddleRight;
    auto cells = Rows({{50, 100}, {70, 40}});
    layout->Apply();
    // The cells take 50 + 10 + 70 = 130 and end at the right edge, so they start at 300 - 130 =
    // 170. Across, each is centred by its own height: (400 - 100) / 2 = 150 and (400 - 40) / 2 =
    // 180.
    EXPECT_EQ(TopLeft(*cells[0]), (Vector2{170, 150}));
    EXPECT_EQ(TopLeft(*cells[1]), (Vector2{230, 180}));
}

TEST_F(LayoutGroupTest, GridFillsRowsAndFitsItsHeightToTheContent) {
    auto* grid = group->AddComponent<GridLayoutGroup>();
    grid->cellSize = {80, 60};
    grid->spacing = {10, 5};
    grid->padding = {5, 0, 5, 5};
    grid->fitToContent = true;
    auto cells = Rows({{1, 1}, {1, 1}, {1, 1}, {1, 1}});
    grid->Apply();
    // 300 wide: (295 + 10) / 90 → three columns.
    EXPECT_EQ(TopLeft(*cells[2]), (Vector2{185, 5}));
    // The fourth cell wraps to the second row, 5 + 60 + 5 = 70 down.
    EXPECT_EQ(TopLeft(*cells[3]), (Vector2{5, 70}));
    EXPECT_EQ(RectOf(*cells[3]).size(), (Vector2{80, 60}));
    EXPECT_FLOAT_EQ(RectOf(*group).size().y, 5 + 60 + 5 + 60 + 5);
}

TEST_F(LayoutGroupTest, NestedGroupsThatFitTheirContentStackByTheirNeeds) {
    auto* outer = group->AddComponent<VerticalLayoutGroup>();
    Object* section = Ui::Create("Section", group, {300, 1});
    auto* inner = section->AddComponent<VerticalLayoutGroup>();
    inner->fitToContent = true;
    inner->spacing = 10;
    Ui::Create("A", section, {100, 50});
    Ui::Create("B", section, {100, 50});
    Object* after = Ui::Create("After", group, {100, 20});
    // Keep this order: with the inner group applied first, the section would already be 50 + 10 +
    // 50 = 110 high, and the test would not show that the outer group copes with a section created
    // 1 high.
    outer->Apply();
    inner->Apply();
    EXPECT_FLOAT_EQ(RectOf(*section).size().y, 110);
    EXPECT_EQ(TopLeft(*after), (Vector2{0, 110}));
}

}  // namespace
}  // namespace engine
