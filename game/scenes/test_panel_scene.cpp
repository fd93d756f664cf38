#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/colors.h"
#include "game/foundation/displayed_amount.h"
#include "game/foundation/sprites.h"
#include "game/mine/worker.h"
#include "game/scenes/scenes.h"
#include "game/scenes/screen_layers.h"
#include "game/services/test_panel_switch.h"
#include "game/ui/testing.h"

namespace game {

namespace {

using engine::Vector2;

// The panel hangs from the left edge below the first tunnels, narrow enough that the right half
// of the mine stays in view; the counter sits under the top bar's right end.
constexpr float PANEL_LEFT = 16;
constexpr float PANEL_TOP = 330;  // above the screen's centre
constexpr float PANEL_WIDTH = 560;
constexpr float PADDING = 14;
// 560 - 2 * 14 = 532. Rows and pages take this width, so changing the panel's width or padding
// resizes them together.
constexpr float INNER_WIDTH = PANEL_WIDTH - 2 * PADDING;
constexpr float ROW_HEIGHT = 84;
constexpr float SPACING = 10;
// Two cells and the gap between them fill a row exactly: 261 + 10 + 261 = 532.
constexpr Vector2 HALF_CELL{(INNER_WIDTH - SPACING) / 2, ROW_HEIGHT};
constexpr Vector2 SWITCH_SIZE{150, 70};
constexpr Vector2 SHOW_OR_HIDE_SIZE{170, 64};
constexpr Vector2 FPS_SIZE{200, 56};
constexpr float FPS_TOP = -272;  // from the top right corner, under the top bar
const std::string BUTTON = "ui/button_choice";
const engine::Color PLATE{0.08f, 0.05f, 0.03f, 0.82f};
const engine::Color DANGER{0.9f, 0.35f, 0.3f, 1};

engine::RectTransform& Rect(engine::Object& object) {
    return engine::RectOf(object);
}

// The callback is taken by value and moved into the button, so it must own or safely reference
// whatever it captures; it runs long after the builder has returned.
engine::Button* PanelButton(engine::Object* parent, const std::string& name, const std::string& label,
                            std::function<void()> onClick) {
    engine::Button* button = engine::Ui::CreateButton(parent, name, BUTTON, {INNER_WIDTH, ROW_HEIGHT}, label);
    // The caption made by CreateButton is a child of the button, so it is looked up there to
    // shrink its font.
    if (auto* text = button->object().GetComponentInChildren<engine::Text>()) text->fontSize = 32;
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// A page of buttons in two columns (the amounts) or one (everything else).
engine::Object* Page(engine::Object* pages, const std::string& name, int columns) {
    // The height starts at 0 because the layout group fits it to the buttons added later.
    engine::Object* page = engine::Ui::Create(name, pages, {INNER_WIDTH, 0});
    if (columns == 1) {
        auto* layout = page->AddComponent<engine::VerticalLayoutGroup>();
        layout->spacing = SPACING;
        // Children are stretched to the page's width here; in the grid below, the cell size
        // decides it instead.
        layout->controlChildWidth = true;
        layout->fitToContent = true;
    } else {
        auto* grid = page->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = HALF_CELL;
        grid->spacing = {SPACING, SPACING};
        grid->columns = columns;
        grid->fitToContent = true;
    }
    return page;
}

// The sprite string goes into the label's text after the amount, so the icon stands in line with
// the number.
std::string AmountLabel(const BigInteger& amount, const std::string& sprite) {
    return "+" + DisplayedAmount::Get(amount) + " " + sprite;
}

engine::Object* BuildWalletPage(engine::Object* pages, Testing& testing) {
    engine::Object* page = Page(pages, "Wallet", 2);
    // The amounts are written as decimal strings and parsed in base 10, so larger ones can be
    // added without regard to the range of built-in integers.
    for (const char* digits : {"1000", "1000000", "1000000000", "1000000000000"}) {
        const BigInteger amount(digits, 10);
        // The object's name uses the plain digits, as in "Money 1000", while the caption uses the
        // shortened display form. The amount is captured by copy because the loop's variable is
        // gone when the button is pressed.
        PanelButton(page, "Money " + amount.ToString(), AmountLabel(amount, Sprites::moneySprite),
                    [t = engine::Ref<Testing>(&testing), amount] {
                        if (t) t->AddMoney(amount);
                    });
    }
    for (const char* digits : {"10", "100", "1000"}) {
        const BigInteger amount(digits, 10);
        PanelButton(page, "Crystals " + amount.ToString(), AmountLabel(amount, Sprites::crystalsSprite),
                    [t = engine::Ref<Testing>(&testing), amount] {
                        if (t) t->AddCrysals(amount);
                    });
    }
    // The reference is tested at the moment of the click, so a press after Testing is gone does
    // nothing.
    PanelButton(page, "Level", "+1 level", [t = engine::Ref<Testing>(&testing)] {
        if (t) t->AddLevel();
    });
    return page;
}

engine::Object* BuildMinePage(engine::Object* pages, Testing& testing) {
    engine::Object* page = Page(pages, "Mine", 1);
    // Each callback below copies this one reference and tests it before use.
    const engine::Ref<Testing> t(&testing);
    PanelButton(page, "Unlock last tunnel", "Open the next tunnel", [t] {
        if (t) t->UnlockLastTunnel();
    });
    // Each count gives a pair of buttons, one with plain drills and one with the best. A count of
    // 1 reads "+1 tunnel with drills" and 5 reads "+5 tunnels with drills".
    for (int count : {1, 5}) {
        const std::string tunnels = count == 1 ? "1 tunnel" : std::to_string(count) + " tunnels";
        PanelButton(page, "Tunnels with drills " + std::to_string(count), "+" + tunnels + " with drills",
                    [t, count] {
                        if (t) t->AddTunnelsWithWorkers(count);
                    });
        PanelButton(page, "Tunnels with best drills " + std::to_string(count),
                    "+" + tunnels + " with best drills", [t, count] {
                        if (t) t->AddTunnelsWithWorkersAndUpgrades(count);
                    });
    }
    return page;
}

// A switch's row: what it changes on the left, the switch on the right; the whole row flips it.
engine::Ref<TestPanelSwitch> SwitchRow(engine::Object* page, const std::string& name,
                                       const std::string& label, const char* setting) {
    engine::Button* row = engine::Ui::CreateButton(page, name, "ui/pill_dark", {INNER_WIDTH, ROW_HEIGHT});
    engine::Text* text = engine::Ui::CreateText(&row->object(), "Label", label, 30,
                                                {INNER_WIDTH - SWITCH_SIZE.x - 40, ROW_HEIGHT});
    text->alignment = engine::Alignment::MiddleLeft;
    text->color = Colors::white;
    text->outlineWidth = 3;
    // The label is 532 - 150 - 40 = 342 wide and centred at -80, so it spans -251 to 91. The
    // switch spans 104 to 254, which leaves 13 units between them.
    Rect(text->object()).SetAnchoredPosition({-(SWITCH_SIZE.x + 10) / 2, 0});
    engine::Image* knob = engine::Ui::CreateImage(&row->object(), "Switch", "ui/switch_off", SWITCH_SIZE);
    // A tap on the switch's picture falls through to the row's button, which does the flipping.
    knob->raycastTarget = false;
    Rect(knob->object()).SetAnchoredPosition({INNER_WIDTH / 2 - SWITCH_SIZE.x / 2 - 12, 0});

    // The component sits on the row and holds the setting's key with both sprites; the image it is
    // given is the child on the right.
    auto* toggle = row->object().AddComponent<TestPanelSwitch>();
    toggle->setting = setting;
    toggle->image = knob;
    toggle->onSprite = "ui/switch_on";
    toggle->offSprite = "ui/switch_off";
    row->onClick.AddListener(toggle, &TestPanelSwitch::Flip);
    return toggle;
}

engine::Object* BuildRulesPage(engine::Object* pages, Testing& testing) {
    engine::Object* page = Page(pages, "Rules", 1);
    // The switch is stored first, since the next statement sets a callback on it. The other two
    // switches get no callback here.
    testing.workTimeAffectedBySpeed = SwitchRow(page, "Work time affected by speed", "Speed shortens work",
                                                Testing::WORK_TIME_AFFECTED_BY_SPEED_SETTING);
    // Every drill's rate and so the income figures change with it.
    testing.workTimeAffectedBySpeed->onFlipped = [] { Worker::OnWorkerDataWasChanged(); };
    testing.chancesAreBiggerForSuperBlock =
        SwitchRow(page, "Chances are bigger for super block", "Super blocks 1 in 2",
                  Testing::CHANCES_ARE_BIGGER_SETTING);
    testing.shorterTime =
        SwitchRow(page, "Shorter time", "Ads add 2 min of x2", Testing::SHORTER_TIME_SETTING);
    PanelButton(page, "Show power-up", "Offer a power-up", [t = engine::Ref<Testing>(&testing)] {
        if (t) t->ShowPowerUp();
    });
    engine::Button* erase =
        PanelButton(page, "Delete data", "Delete the saved game", [t = engine::Ref<Testing>(&testing)] {
            if (t) t->DeleteData();
        });
    // The button's own image is tinted, so the caption, a child object, keeps its colour.
    erase->object().GetComponent<engine::Image>()->color = DANGER;
    return page;
}

}  // namespace

void Scenes::BuildTestPanel(engine::Object* managers) {
    // Testing lives under the managers, not on the canvas, so hiding the plate leaves the
    // component itself active.
    Testing& testing = *engine::Object::Create("Testing", managers)->AddComponent<Testing>();
    engine::Canvas* canvas = engine::Ui::CreateCanvas("Test panel");
    canvas->sortingOrder = ScreenLayer::TEST_PANEL;
    engine::Object* root = &canvas->object();

    engine::Text* fps = engine::Ui::CreateText(root, "FPS", "", 40, FPS_SIZE);
    fps->alignment = engine::Alignment::MiddleRight;
    fps->font = engine::FontCache::NUMBERS_FONT;
    fps->color = Colors::green;
    fps->outlineWidth = 4;
    engine::RectTransform& fpsRect = Rect(fps->object());
    fpsRect.SetAnchors({1, 1}, {1, 1});
    // Offsets count from the top right corner and place the centre: x = -30 - 100 = -130 and y =
    // -272 - 28 = -300. The counter's right edge is thus 30 units in and its top 272 down.
    fpsRect.SetAnchoredPosition({-30 - FPS_SIZE.x / 2, FPS_TOP - FPS_SIZE.y / 2});
    testing.fps = fps;

    engine::Button* showOrHide =
        engine::Ui::CreateButton(root, "Show or hide", BUTTON, SHOW_OR_HIDE_SIZE, "TEST");
    engine::RectTransform& tabRect = Rect(showOrHide->object());
    // Anchored to the middle of the left edge, like the plate. The centre's height is 330 + 10 +
    // 32 = 372, so the tab's lower edge is at 340, 10 units above the plate's top.
    tabRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    tabRect.SetAnchoredPosition(
        {PANEL_LEFT + SHOW_OR_HIDE_SIZE.x / 2, PANEL_TOP + 10 + SHOW_OR_HIDE_SIZE.y / 2});
    showOrHide->onClick.AddListener(&testing, &Testing::ShowOrHidePanel);
    // The tab is a sibling of the plate, not its child, so it stays on screen to bring the plate
    // back once that is hidden.
    testing.showOrHideButton = &showOrHide->object();

    engine::Image* plate = engine::Ui::CreateImage(root, "Panel", "ui/pill_dark", {PANEL_WIDTH, 0});
    plate->color = PLATE;
    engine::RectTransform& plateRect = Rect(plate->object());
    plateRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    // With the pivot at the top left, the plate grows downwards as its height changes and its top
    // stays at 330. A centred pivot would push it up over the tab.
    plateRect.SetPivot({0, 1});
    plateRect.SetAnchoredPosition({PANEL_LEFT, PANEL_TOP});
    // Children are stacked in the order they are made: the page button, the wallet text, then the
    // pages.
    auto* stack = plate->object().AddComponent<engine::VerticalLayoutGroup>();
    stack->padding = {PADDING, PADDING, PADDING, PADDING};
    stack->spacing = SPACING;
    stack->fitToContent = true;
    testing.buttonsContainer = &plate->object();

    // The page button: its caption is the page shown, or None.
    engine::Button* pageButton =
        engine::Ui::CreateButton(&plate->object(), "Page", "ui/button_buy", {INNER_WIDTH, ROW_HEIGHT});
    pageButton->onClick.AddListener(&testing, &Testing::UpdateContainers);
    engine::Text* pageLabel =
        engine::Ui::CreateText(&pageButton->object(), "Label", "Page", 34, {200, ROW_HEIGHT});
    pageLabel->alignment = engine::Alignment::MiddleLeft;
    pageLabel->outlineWidth = 4;
    // The label spans -236 to -36 and the caption below spans -4 to 236, so each starts 30 units
    // in from its end of the button and they do not overlap.
    Rect(pageLabel->object()).SetAnchoredPosition({-INNER_WIDTH / 2 + 30 + 100, 0});
    engine::Text* caption =
        engine::Ui::CreateText(&pageButton->object(), "Caption", "", 40, {240, ROW_HEIGHT});
    caption->alignment = engine::Alignment::MiddleRight;
    caption->font = engine::FontCache::NUMBERS_FONT;
    caption->outlineWidth = 4;
    Rect(caption->object()).SetAnchoredPosition({INNER_WIDTH / 2 - 30 - 120, 0});
    testing.containerButtonText = caption;

    engine::Text* wallet =
        engine::Ui::CreateText(&plate->object(), "Money and experience", "", 26, {INNER_WIDTH, 72});
    // Long contents wrap within the plate's inner width; at size 26 the 72-unit height has room
    // for two lines.
    wallet->wrap = true;
    wallet->richText = false;
    wallet->color = Colors::white;
    wallet->alignment = engine::Alignment::MiddleLeft;
    testing.moneyAndExperience = wallet;

    // A braced list is evaluated from left to right, so the pages are created, and stacked, in the
    // order Wallet, Mine, Rules. A new page needs its root added here so that Testing can reach
    // it.
    testing.containers = {BuildWalletPage(&plate->object(), testing),
                          BuildMinePage(&plate->object(), testing),
                          BuildRulesPage(&plate->object(), testing)};
}

}  // namespace game
