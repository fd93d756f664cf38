/*
 * Checks the snapshot of the buttons and texts visible on the screen: their paths, clipped
 * rectangles, whether a tap would reach them, their texts and the JSON form. The fixture builds
 * one screen canvas and two world canvases seen by a camera; a test adds widgets, takes a snapshot
 * and looks widgets up by path. A snapshot is a picture of one moment, so tests take a new one
 * after changing the scene. The last fixture drives the same scene with scripted presses, which
 * find their button by such a path.
 */
#include "engine/ui/ui_snapshot.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/script.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/presentation_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/world/camera.h"

namespace engine {
namespace {

using Widget = UiSnapshot::Widget;

// A small game screen on the 540×960 screen (half a pixel a canvas unit): a screen canvas that
// the top bar's manager holds, and two tunnels of a mine, each with the same world canvas. The
// camera shows 100 pixels a world unit; a tunnel's canvas has 100 canvas units a world unit, so
// a canvas unit there is one pixel.
class UiSnapshotTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // The orthographic size is half the view's height, so 960 pixels show 9.6 world units, or
        // 100 pixels a unit.
        Object::Create("Main Camera")->AddComponent<Camera>()->orthographicSize = 4.8f;
        Object* manager = Object::Create("TopBar", Object::Create("Managers"));
        topBar = Ui::CreateCanvas("Top bar", Canvas::RenderMode::Screen, manager);
        mine = Object::Create("Mine");
        for (int i = 1; i <= 2; ++i) {
            Object* tunnel = Object::Create("Tunnel " + std::to_string(i), mine);
            // Tunnel 1 is at (1, 2) and tunnel 2 at (1, 1), one unit right of the view's centre,
            // which is 100 pixels.
            tunnel->transform().SetPosition({1, 3.0f - i, 0});
            Canvas* canvas = Ui::CreateCanvas("Canvas", Canvas::RenderMode::World, tunnel);
            // A scale of 0.01 turns 100 canvas units into one world unit. The pixel numbers
            // expected in the tests rest on it.
            canvas->object().transform().SetLocalScale({0.01f, 0.01f, 1});
            RectOf(canvas->object()).SetSizeDelta({560, 77});
            Object* locked = Ui::Create("Locked", &canvas->object(), {560, 77});
            buy[i - 1] = Ui::CreateButton(locked, "Buy with money", "", {100, 60}, "Buy");
            RectOf(buy[i - 1]->object()).SetAnchoredPosition({-200, 0});
        }
    }

    // Returns the first widget with this path, or nullptr if the snapshot has none. The pointer
    // leads into the snapshot and must not be used after it is gone; a temporary snapshot lasts
    // only to the end of the full expression.
    static const Widget* Find(const UiSnapshot& snapshot, const std::string& path) {
        for (const Widget& widget : snapshot.widgets()) {
            if (widget.path == path) return &widget;
        }
        return nullptr;
    }
    // Takes the expected rectangle in pixels of the 540 by 960 screen, y down, and compares it as
    // fractions. The tolerance is less than a tenth of a pixel.
    static void ExpectRect(const Rect& actual, Rect pixels) {
        EXPECT_NEAR(actual.x, pixels.x / 540, 1e-4);
        EXPECT_NEAR(actual.y, pixels.y / 960, 1e-4);
        EXPECT_NEAR(actual.width, pixels.width / 540, 1e-4);
        EXPECT_NEAR(actual.height, pixels.height / 960, 1e-4);
    }

    Canvas* topBar = nullptr;
    Object* mine = nullptr;
    Button* buy[2] = {};
};

TEST_F(UiSnapshotTest, ScreenPathsStartAtTheCanvasAndWorldPathsAtTheTopOfTheWorld) {
    Text* money = Ui::CreateText(&topBar->object(), "Money", "1.5K", 60, {300, 100});

    const UiSnapshot snapshot = UiSnapshot::Take();
    EXPECT_EQ(UiSnapshot::PathOf(money->object()), "Top bar/Money");
    EXPECT_EQ(UiSnapshot::PathOf(buy[1]->object()), "Mine/Tunnel 2/Canvas/Locked/Buy with money");
    EXPECT_EQ(UiSnapshot::PathOf(*mine), "Mine");  // not under a canvas
    std::vector<std::string> paths;
    for (const Widget& widget : snapshot.widgets()) paths.push_back(widget.path);
    // Buttons come before texts, and a button's label is listed as a text of its own. The top
    // bar's path leaves out Managers/TopBar above the canvas, while world paths keep their
    // ancestors.
    EXPECT_EQ(paths,
              (std::vector<std::string>{
                  "Mine/Tunnel 1/Canvas/Locked/Buy with money", "Mine/Tunnel 2/Canvas/Locked/Buy with money",
                  "Mine/Tunnel 1/Canvas/Locked/Buy with money/Label",
                  "Mine/Tunnel 2/Canvas/Locked/Buy with money/Label", "Top bar/Money"}));
}

TEST_F(UiSnapshotTest, RectanglesAreTheVisiblePartInScreenFractions) {
    // Tunnel 1's button: centre (270 + 100 − 200, 480 − 200) in pixels, 100 × 60.
    ExpectRect(Find(UiSnapshot::Take(), "Mine/Tunnel 1/Canvas/Locked/Buy with money")->rect,
               {120, 250, 100, 60});

    // Screen canvas: 540 × 192 units centred 480 units above the middle, half a pixel a unit.
    Button* wide = Ui::CreateButton(&topBar->object(), "Wide", "", {540, 192});
    // Its centre is 480 * 0.5 = 240 pixels above the middle, at y = 240, and it is 96 pixels high,
    // so its top is at 240 - 48 = 192.
    RectOf(wide->object()).SetAnchoredPosition({0, 480});
    // Half beyond the right edge of the screen.
    Button* edge = Ui::CreateButton(&topBar->object(), "Edge", "", {200, 100});
    // The centre lies on the right edge, x = 270 + 270 = 540. The button spans 490 to 590 and is
    // cut to 490 to 540, 50 wide.
    RectOf(edge->object()).SetAnchoredPosition({540, 0});
    // In a list whose viewport shows the upper half of the row only.
    Object* viewport = Ui::Create("List", &topBar->object(), {400, 100}, {0, -400});
    viewport->AddComponent<RectMask>();
    Button* row = Ui::CreateButton(viewport, "Row", "", {400, 200});
    // The viewport covers y from 655 to 705. The row's centre is 25 pixels below the viewport's,
    // at 705, so the row spans 655 to 755 and its upper 50 pixels remain.
    RectOf(row->object()).SetAnchoredPosition({0, -50});
    // Not shown: beyond the screen, inactive, faded out, masked away entirely.
    RectOf(Ui::CreateButton(&topBar->object(), "Below", "", {100, 100})->object())
        .SetAnchoredPosition({0, -2000});
    Ui::CreateButton(&topBar->object(), "Hidden", "", {100, 100})->object().SetActive(false);
    Ui::CreateButton(&topBar->object(), "Faded", "", {100, 100})
        ->object()
        .AddComponent<CanvasGroup>()
        ->alpha = 0;
    RectOf(Ui::CreateButton(viewport, "Scrolled away", "", {400, 100})->object())
        .SetAnchoredPosition({0, 300});
    // This one lies on the screen but has no characters to show, so it is left out too.
    Ui::CreateText(&topBar->object(), "Empty", "", 40, {100, 100});

    const UiSnapshot snapshot = UiSnapshot::Take();
    ExpectRect(Find(snapshot, "Top bar/Wide")->rect, {135, 192, 270, 96});
    ExpectRect(Find(snapshot, "Top bar/Edge")->rect, {490, 455, 50, 50});
    ExpectRect(Find(snapshot, "Top bar/List/Row")->rect, {170, 655, 200, 50});
    for (const char* path :
         {"Top bar/Below", "Top bar/Hidden", "Top bar/Faded", "Top bar/List/Scrolled away", "Top bar/Empty"})
        EXPECT_EQ(Find(snapshot, path), nullptr) << path;
    // Moving the camera moves world rectangles: tunnel 2 leaves the view at the bottom.
    Camera::main()->transform().SetPosition({0, 10, -10});
    EXPECT_TRUE(UiSnapshot::Take().FindButtons("Mine/Tunnel 2/Canvas/Locked/Buy with money").empty());
}

TEST_F(UiSnapshotTest, PressableMeansATapAtTheCentreReachesAnInteractableButton) {
    buy[1]->SetInteractable(false);
    Button* hire = Ui::CreateButton(&topBar->object(), "Hire", "", {200, 100}, "Hire");
    Canvas* panels = Ui::CreateCanvas("Panels");
    // The higher order puts this canvas in front of the others, so its backdrop meets the tap
    // first.
    panels->sortingOrder = 20;
    // A backdrop over tunnel 1's button only (its centre is 100 px left of the screen's centre
    // and 200 px up: canvas (−200, 400)).
    Image* backdrop = Ui::CreateImage(&panels->object(), "Backdrop", "", {100, 100});
    // The backdrop is 50 by 50 pixels around (170, 280), smaller than the 100 by 60 button
    // beneath. Covering the centre is enough to make the button unpressable, though its sides stay
    // free.
    RectOf(backdrop->object()).SetAnchoredPosition({-200, 400});

    UiSnapshot snapshot = UiSnapshot::Take();
    const Widget* covered = Find(snapshot, "Mine/Tunnel 1/Canvas/Locked/Buy with money");
    EXPECT_TRUE(covered->interactable);
    EXPECT_FALSE(covered->pressable);
    EXPECT_EQ(covered->coveredBy, "Panels/Backdrop");
    const Widget* disabled = Find(snapshot, "Mine/Tunnel 2/Canvas/Locked/Buy with money");
    EXPECT_FALSE(disabled->interactable);
    EXPECT_FALSE(disabled->pressable);
    // A disabled button is not pressable either, but nothing lies over it, so no cover is named.
    EXPECT_EQ(disabled->coveredBy, "");
    EXPECT_TRUE(Find(snapshot, "Top bar/Hire")->pressable);  // its own label lets taps through

    backdrop->object().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    hire->SetEnabled(false);
    // The pointers found earlier belong to the old snapshot, so the widgets are looked up again
    // after this assignment.
    snapshot = UiSnapshot::Take();
    EXPECT_TRUE(Find(snapshot, "Mine/Tunnel 1/Canvas/Locked/Buy with money")->pressable);
    EXPECT_FALSE(Find(snapshot, "Top bar/Hire")->interactable);
}

TEST_F(UiSnapshotTest, TextsComeWithoutMarkupAndAsWritten) {
    Object* plate = Ui::Create("Plate", &topBar->object(), {400, 100});
    Ui::CreateText(plate, "Gate", "<color=red>Need:</color> LVL <size=120%>2</size>", 40, {400, 100});
    Text* raw = Ui::CreateText(plate, "Raw", "<b>as is</b>", 40, {400, 100});
    // With rich text off the tags are ordinary characters, so the plain text must keep them.
    raw->richText = false;
    Button* price = Ui::CreateButton(&topBar->object(), "Price", "", {300, 100}, "Buy");
    Ui::CreateText(&price->object(), "Amount", "<sprite name=\"Money\"> 1.5K", 40, {300, 50});

    const UiSnapshot snapshot = UiSnapshot::Take();
    EXPECT_EQ(Find(snapshot, "Top bar/Plate/Gate")->text, "Need: LVL 2");
    EXPECT_EQ(Find(snapshot, "Top bar/Plate/Gate")->richText,
              "<color=red>Need:</color> LVL <size=120%>2</size>");
    EXPECT_EQ(Find(snapshot, "Top bar/Plate/Raw")->text, "<b>as is</b>");
    // A button's text joins the texts beneath it with line breaks, here its label and the amount,
    // and a sprite appears as its name in brackets.
    EXPECT_EQ(Find(snapshot, "Top bar/Price")->text, "Buy\n[Money] 1.5K");
    EXPECT_EQ(Find(snapshot, "Top bar/Price")->richText, "Buy\n<sprite name=\"Money\"> 1.5K");

    const auto json = nlohmann::json::parse(snapshot.ToJson());
    EXPECT_EQ(json["screen"], (nlohmann::json{{"width", 540}, {"height", 960}}));
    const auto& first = json["buttons"][0];
    EXPECT_EQ(first["path"], "Mine/Tunnel 1/Canvas/Locked/Buy with money");
    // The button starts at 120 / 540 = 0.22222…, which is written with four decimals; the exact
    // comparison depends on that rounding.
    EXPECT_EQ(first["rect"]["x"], 0.2222);
    EXPECT_EQ(first["text"], "Buy");
    EXPECT_EQ(first["pressable"], true);
    // The key is left out for a button that nothing covers, and texts carry no pressable key.
    EXPECT_FALSE(first.contains("coveredBy"));
    EXPECT_FALSE(json["texts"][0].contains("pressable"));
}

// Adds scripted input and click counters to the mine scene.
class ScriptPressTest : public UiSnapshotTest {
protected:
    // The script speaks at `seconds`, then the frame handles the input.
    void At(Script& script, double seconds) {
        script.Advance(seconds);
        Frame();
    }
    int clicks[2] = {};
    void CountClicks() {
        // The index is captured by value because the loop variable is gone by the time a click
        // arrives.
        for (int i = 0; i < 2; ++i) buy[i]->onClick.AddListener([this, i] { ++clicks[i]; });
    }
};

TEST_F(ScriptPressTest, PressTapsTheCentreOfTheOneButtonWithThatPath) {
    CountClicks();
    // The capture has to exist before the script is parsed, as the bare press on the last line is
    // reported during parsing.
    LogCapture log;
    Script script = Script::Parse(
        "at 1 press Mine/Tunnel 2/Canvas/Locked/Buy with money  \n"
        "at 2 press Mine/Tunnel 9/Canvas/Locked/Buy with money\n"
        "at 3 press Top bar/Twin\n"
        "at 4 press Mine/Tunnel 1/Canvas/Locked/Buy with money\n"
        "at 5 press\n");
    // Five lines give four steps, because a press without a path is dropped. The first path has
    // also lost its trailing spaces.
    ASSERT_EQ(script.steps().size(), 4u);
    EXPECT_EQ(script.steps()[0].path, "Mine/Tunnel 2/Canvas/Locked/Buy with money");
    Ui::CreateButton(&topBar->object(), "Twin", "", {100, 100}, {});
    Ui::CreateButton(&topBar->object(), "Twin", "", {100, 100}, {});
    buy[0]->SetInteractable(false);

    // Every step gets a second frame 0.02 s later, before the next step is due.
    for (double t : {1.0, 1.02, 2.0, 2.02, 3.0, 3.02, 4.0, 4.02}) At(script, t);
    // The disabled button is still tapped, with only an info message, but its listener does not
    // run.
    EXPECT_EQ(clicks[0], 0);
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);  // the bare press, and the next two
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Cannot press 'Mine/Tunnel 9/Canvas/Locked/Buy with money' at 2 s: "
                             "no button on the screen has this path."));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Cannot press 'Top bar/Twin' at 3 s: 2 buttons on the screen have "
                             "this path."));
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "Pressing 'Mine/Tunnel 1/Canvas/Locked/Buy with money', which is "
                             "disabled."));
    // Steps that failed count as done, so they don't hold the script up.
    EXPECT_TRUE(script.finished());
}

}  // namespace
}  // namespace engine
