/*
 * Taps on rows of a list through the engine's pointer input and checks which tooltips are open
 * afterwards. The fixture builds three rows by hand and wires each one's buttons and tooltip; Open
 * then reads all the rows as one string, so a check on one row also covers the others. A press
 * closes whatever is open and the release on an info button opens its tooltip, so the order of the
 * two decides the outcome.
 */
#include "game/ui/layout_element_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/presentation_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/ui/pay_button.h"
#include "support/ui_taps.h"

namespace game {
namespace {

// Three rows of a list; the last one has no info button.
class LayoutElementUITest : public engine::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        engine::Object* canvas = &engine::Ui::CreateCanvas("Canvas")->object();
        for (int i = 0; i < 3; ++i) {
            // The rows are 150 high and 200 apart, which leaves a gap of 50, so a tap on one never
            // lands on its neighbour.
            engine::Object* row =
                engine::Ui::Create("Row " + std::to_string(i), canvas, {900, 150}, {0, 300.0f - 200 * i});
            auto* element = row->AddComponent<LayoutElementUI>();
            if (i < 2) element->tooltipButton = engine::Ui::CreateButton(row, "Info", "", {80, 80});
            element->buy = engine::Ui::CreateButton(row, "Buy", "", {300, 110}, "12");
            // Both buttons are created without a position. Moving this one 250 to the left keeps
            // its 300-wide face clear of the 80-wide info button.
            engine::RectOf(element->buy->object()).SetAnchoredPosition({-250, 0});
            element->tooltip = engine::Ui::Create("Tooltip", row, {400, 100}, {200, 120});
            element->tooltip->SetActive(false);
            rows.push_back(element);
        }
        Frame();
    }
    // Which rows show their tooltip, as "010".
    std::string Open() const {
        std::string open;
        for (const LayoutElementUI* row : rows) open += row->tooltip->activeSelf() ? '1' : '0';
        return open;
    }
    // Only for rows 0 and 1: the last row's tooltipButton is never set.
    void TapInfo(int row) const { testing::Tap(rows[row]->tooltipButton->object()); }

    std::vector<LayoutElementUI*> rows;
};

TEST_F(LayoutElementUITest, AnyTapClosesTheOpenTooltipAndAnInfoButtonOpensOnlyItsOwn) {
    TapInfo(0);
    EXPECT_EQ(Open(), "100");
    testing::Tap({10, 900});  // nowhere near a row
    EXPECT_EQ(Open(), "000");
    TapInfo(0);
    TapInfo(1);
    EXPECT_EQ(Open(), "010");
    TapInfo(1);  // closed by the press, opened again by the release
    EXPECT_EQ(Open(), "010");
    testing::Tap(rows[2]->object());
    EXPECT_EQ(Open(), "000");
    testing::Tap(rows[2]->object());
    EXPECT_EQ(Open(), "000");  // a row without an info button never shows its tooltip
}

TEST_F(LayoutElementUITest, ThePressClosesAndTheReleaseOpens) {
    TapInfo(1);
    const engine::Vector2 info = testing::ScreenCentreOf(rows[0]->tooltipButton->object());
    engine::Input::PressPointer(engine::Input::MOUSE, info);
    // The frame between press and release lets the test see the state after the press alone.
    Frame();
    EXPECT_EQ(Open(), "000");
    engine::Input::ReleasePointer(engine::Input::MOUSE, info);
    Frame();
    EXPECT_EQ(Open(), "100");
}

TEST_F(LayoutElementUITest, ACopiedRowOpensItsOwnTooltipAndFindsItsOwnPayButton) {
    EXPECT_EQ(rows[0]->payButton(), nullptr);
    auto* pay = rows[0]->buy->object().AddComponent<PayButton>();
    EXPECT_EQ(rows[0]->payButton(), pay);
    engine::Object* copy = engine::Object::Instantiate(rows[0]->object(), rows[0]->object().parent());
    // The copy starts out on top of its original. Moved below the last row, it alone receives the
    // tap.
    engine::RectOf(*copy).SetAnchoredPosition({0, -500});
    auto* element = copy->GetComponent<LayoutElementUI>();
    Frame();
    testing::Tap(element->tooltipButton->object());
    EXPECT_TRUE(element->tooltip->activeSelf());
    // The copy's reference must lead to its own child, not back to the tooltip of the row it was
    // copied from.
    EXPECT_NE(element->tooltip.Get(), rows[0]->tooltip.Get());
    EXPECT_EQ(Open(), "000");
    EXPECT_EQ(element->payButton(), element->buy->object().GetComponent<PayButton>());

    // A pay button replaced on the row's button is found again.
    engine::Destroy(pay);
    // No frame runs between the destroy and the lookup, so the row may not hand back the button it
    // found earlier.
    auto* replacement = rows[0]->buy->object().AddComponent<PayButton>();
    EXPECT_EQ(rows[0]->payButton(), replacement);
}

}  // namespace
}  // namespace game
