#include "game/ui/panel_manager.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/presentation_fixture.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_tree.h"
#include "engine/world/screen.h"
#include "game/foundation/event_manager.h"
#include "game/mine/camera_settings.h"
#include "game/scenes/scenes.h"
#include "game/services/ads.h"
#include "game/ui/bottom_panel_background_ui.h"
#include "game/ui/panel_animation.h"
#include "game/ui/panel_background_ui.h"
#include "game/ui/pulse_animator.h"
#include "support/ui_taps.h"

namespace game {
namespace {

using engine::Object;
using engine::Ref;

// The real backdrop and frames, and for every kind a plain content with a scrolling list 600
// units longer than its view.
class PanelManagerTest : public engine::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        engine::Object* managers = engine::Object::Create("Managers");
        managers->AddComponent<EventManager>();
        managers->AddComponent<Ads>();
        Scenes::RegisterPanels();
        for (std::string_view name :
             {"Worker", "Upgrades", "Skills", "Crystals", "Offline income", "Power up"}) {
            engine::Resources::Register("Panels/" + std::string(name), [name](Object* parent) {
                Object* root = engine::Ui::Create(std::string(name), parent, {900, 1000});
                Object* view = engine::Ui::Create("List", root, {800, 400});
                Object* content = engine::Ui::Create("Content", view, {800, 1000});
                engine::RectOf(*content).SetAnchors({0.5f, 1}, {0.5f, 1});
                engine::RectOf(*content).SetPivot({0.5f, 1});
                auto* scroll = view->AddComponent<engine::ScrollView>();
                scroll->content = content;
                return root;
            });
        }
        engine::Canvas* canvas = engine::Ui::CreateCanvas("Panels");
        canvas->object().AddComponent<PanelManager>();
        canvas->object().AddComponent<PanelAnimation>();
        for (const char* name : {"First", "Second"}) {
            Object* container = engine::Ui::Create(name, &canvas->object());
            engine::RectOf(*container).Stretch();
            containers.push_back(container);
        }
        Frame();
    }
    void TearDown() override {
        engine::Resources::Clear();
        PresentationTest::TearDown();
    }

    static PanelManager& Manager() { return PanelManager::Instance(); }
    // Fills in what most tests leave out: the first container unless the test names one, and the
    // kind, which overwrites any panelType already in the arguments.
    void Show(Panel kind, ShowPanelArguments arguments = {}) {
        if (!arguments.container) arguments.container = containers[0];
        arguments.panelType = kind;
        Manager().ShowPanel(arguments);
    }
    // Throws only for a kind that has no record. A kind that was shown and closed still has one,
    // and its three handles are empty. The reference leads into the manager's own list, which
    // closing changes, so copy the result when it must survive a close.
    static const PanelObjectsContainer& Objects(Panel kind) {
        for (const PanelContainer& record : Manager().instantiatedPanels()) {
            if (record.type == kind) return record.panelObjectsContainer;
        }
        throw std::logic_error("no record");
    }
    static Object& Backdrop(Panel kind) { return *Objects(kind).backgroundBehindPanel; }
    static engine::ScrollView& List(Panel kind) {
        return *Objects(kind).panel->Find("List")->GetComponent<engine::ScrollView>();
    }
    // The records in list order, an open one marked with a star.
    static std::vector<std::string> RecordList() {
        std::vector<std::string> records;
        for (const PanelContainer& record : Manager().instantiatedPanels()) {
            const PanelObjectsContainer& o = record.panelObjectsContainer;
            const int handles = !!o.backgroundBehindPanel + !!o.panelBackground + !!o.panel;
            EXPECT_TRUE(handles == 0 || handles == 3) << PanelName(record.type);
            records.push_back(std::string(PanelName(record.type)) + (handles ? "*" : ""));
        }
        return records;
    }

    std::vector<Object*> containers;
};

using Records = std::vector<std::string>;

// Closing moves a record to the front and showing moves it to the back. From {Worker, Level*,
// Block*}, closing Block gives {Block, Worker, Level*}; showing Worker then takes it out of the
// middle and gives {Block, Level*, Worker*}. The sixth step closes a panel that is already closed
// and must not move its record.
TEST_F(PanelManagerTest, RecordsKeepClosedFirstNewestClosedFirstThenOpenInShowingOrder) {
    struct Step {
        const char* action;
        Panel kind;
        Records expected;
    };
    const std::vector<Step> steps = {
        {"show", Panel::Worker, {"Worker*"}},
        {"show", Panel::Level, {"Worker*", "Level*"}},
        {"close", Panel::Worker, {"Worker", "Level*"}},
        {"show", Panel::Block, {"Worker", "Level*", "Block*"}},
        {"close", Panel::Block, {"Block", "Worker", "Level*"}},
        {"close", Panel::Worker, {"Block", "Worker", "Level*"}},
        {"show", Panel::Worker, {"Block", "Level*", "Worker*"}},
        {"close", Panel::Level, {"Level", "Block", "Worker*"}},
        {"close", Panel::Worker, {"Worker", "Level", "Block"}},
    };
    // Block is missing from the contents that the fixture registers, so this test adds its own
    // before the steps open it.
    engine::Resources::Register("Panels/Block",
                                [](Object* parent) { return engine::Ui::Create("Block", parent); });
    for (const Step& step : steps) {
        const std::string action = std::string(step.action) + " " + std::string(PanelName(step.kind));
        // The handles are copied before the action because closing empties the record. The copies
        // still refer to the old objects and turn false once those are destroyed, which is what
        // the check after a close reads. A kind without a record yields three empty handles.
        const PanelObjectsContainer before = [&] {
            for (const auto& r : Manager().instantiatedPanels())
                if (r.type == step.kind) return r.panelObjectsContainer;
            return PanelObjectsContainer{};
        }();
        if (std::string(step.action) == "show") {
            Show(step.kind);
        } else {
            Manager().TryToClosePanel(step.kind);
        }
        EXPECT_EQ(RecordList(), step.expected) << action;
        EXPECT_EQ(Manager().IsPanelVisible(step.kind), std::string(step.action) == "show") << action;
        if (std::string(step.action) == "close") {
            // Closing destroys the three objects at once.
            EXPECT_FALSE(before.backgroundBehindPanel || before.panelBackground || before.panel) << action;
        }
        Frame();
    }
}

// Closing destroys the list, so the position has to survive in the record: 0.25 is set, the panel
// is closed and rebuilt at 1, and the routine brings 0.25 back from the record.
TEST_F(PanelManagerTest, AReopenedPanelKeepsItsRecordAndItsListWhereThePlayerLeftIt) {
    Show(Panel::Worker);
    // With these flags the routine waits one frame before it applies the remembered position.
    // StartRoutine runs it up to that wait, so the frame is needed before the result can be read.
    Manager().StartRoutine(PanelManager::SetScrollRect(Panel::Worker, &List(Panel::Worker), true, false));
    Frame();
    EXPECT_FLOAT_EQ(List(Panel::Worker).verticalNormalizedPosition(), 1);  // a new record starts at the top
    List(Panel::Worker).SetVerticalNormalizedPosition(0.25f);
    Manager().TryToClosePanel(Panel::Worker);
    Frame();

    Show(Panel::Worker);
    // The size stays 1 because reopening reuses the record; a second record would lose the stored
    // position.
    EXPECT_EQ(Manager().instantiatedPanels().size(), 1u);
    EXPECT_FLOAT_EQ(Manager().instantiatedPanels().front().verticalNormalizedPosition, 0.25f);
    Manager().StartRoutine(PanelManager::SetScrollRect(Panel::Worker, &List(Panel::Worker), true, false));
    EXPECT_FLOAT_EQ(List(Panel::Worker).verticalNormalizedPosition(), 1);  // not before the frame it waits
    Frame();
    EXPECT_FLOAT_EQ(List(Panel::Worker).verticalNormalizedPosition(), 0.25f);

    // Asked to start over, the list goes back to the top and is remembered there.
    Manager().StartRoutine(PanelManager::SetScrollRect(Panel::Worker, &List(Panel::Worker), false, true));
    // No frame is run before this check: with the flags the other way round the reset takes place
    // inside StartRoutine.
    EXPECT_FLOAT_EQ(List(Panel::Worker).verticalNormalizedPosition(), 1);
    // The exception must come out of StartRoutine itself and not out of a later frame. Skills was
    // not shown in this test, so there is no record to read or write a position in.
    EXPECT_THROW(Manager().StartRoutine(PanelManager::SetScrollRect(Panel::Skills, nullptr, false, false)),
                 std::logic_error);
}

TEST_F(PanelManagerTest, OnlyTheNewestPanelsBackdropShowsAndACoveredOneStaysHiddenAfterwards) {
    Show(Panel::Worker);
    Show(Panel::Level);
    EXPECT_FALSE(Backdrop(Panel::Worker).activeSelf());
    EXPECT_TRUE(Backdrop(Panel::Level).activeSelf());
    // Closing the upper panel does not switch the lower backdrop back on. The Worker panel is
    // still open here, with nothing dimming or blocking what lies behind it.
    Manager().TryToClosePanel(Panel::Level);
    EXPECT_FALSE(Backdrop(Panel::Worker).activeSelf());

    // A backdrop hidden on request stays hidden, and hides no other.
    Show(Panel::PowerUp, {.hideBackgroundBehindPanel = true});
    EXPECT_FALSE(Backdrop(Panel::PowerUp).activeSelf());
    Show(Panel::OfflineIncome);
    EXPECT_TRUE(Backdrop(Panel::OfflineIncome).activeSelf());
    Manager().TryToClosePanel(Panel::OfflineIncome);
    EXPECT_FALSE(Backdrop(Panel::PowerUp).activeSelf());
}

// Each pass leaves both panels closed, so the next screen size starts from the same state. The
// three sizes have width to height ratios of 0.75, 0.5625 and 0.45, which stretch the canvas in
// different ways.
TEST_F(PanelManagerTest, TheBackdropCoversEveryScreenAndClosesThePanelOnlyWhenAsked) {
    for (auto [w, h] : {std::pair{600, 800}, {540, 960}, {450, 1000}}) {
        engine::Screen::SetSize(w, h);
        Show(Panel::Worker, {.closeOnClickingBackgroundBehindPanel = true});
        Show(Panel::Level, {.container = containers[1]});
        // One pixel in from each corner, where a backdrop that fell short of the screen would be
        // missed first. The front hit is the topmost object, so the level panel's backdrop has to
        // lie above everything else there.
        for (engine::Vector2 corner :
             {engine::Vector2{1, 1}, {w - 1.0f, 1}, {1, h - 1.0f}, {w - 1.0f, h - 1.0f}}) {
            const auto hits = engine::UiTree::Raycast(corner);
            ASSERT_FALSE(hits.empty());
            EXPECT_EQ(&hits.front()->object(), &Backdrop(Panel::Level)) << w << "x" << h;
        }
        testing::Tap({1, 1});
        EXPECT_TRUE(Manager().IsPanelVisible(Panel::Level));  // the level panel's backdrop only blocks
        Manager().TryToClosePanel(Panel::Level);
        // The worker panel's backdrop was covered and stays hidden, so taps reach what is beneath.
        testing::Tap({1, 1});
        EXPECT_TRUE(Manager().IsPanelVisible(Panel::Worker));
        // The panel has to be closed before it is shown again, since showing an open kind is
        // refused. The new opening gets a new, visible backdrop, and now the same tap does close
        // the panel.
        Manager().TryToClosePanel(Panel::Worker);
        Show(Panel::Worker, {.closeOnClickingBackgroundBehindPanel = true});
        testing::Tap({1, 1});
        EXPECT_FALSE(Manager().IsPanelVisible(Panel::Worker));
    }
}

TEST_F(PanelManagerTest, ShowingAnOpenKindIsRefusedWithAnErrorAndChangesNothing) {
    engine::LogCapture log;
    int closes = 0;
    Show(Panel::Level, {.onClosePanel = [&closes] { ++closes; }});
    // Copied, so that the panel handle from the first opening can be compared with whatever the
    // record holds after the refused call.
    const PanelObjectsContainer first = Objects(Panel::Level);
    const size_t objects = engine::Runtime::ObjectCount();

    // This request differs in container and carries no onClosePanel. Had it been taken, even in
    // part, the object count, the panel handle or the count of closes at the end would show it.
    Show(Panel::Level, {.container = containers[1]});
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "The Level panel is already open; it is not shown again."));
    EXPECT_EQ(engine::Runtime::ObjectCount(), objects);
    EXPECT_EQ(Objects(Panel::Level).panel, first.panel);
    Manager().TryToClosePanel(Panel::Level);
    EXPECT_EQ(closes, 1);  // the first opening's callback survived
}

TEST_F(PanelManagerTest, ClosingAClosedOrNeverShownPanelCallsNothing) {
    int closes = 0;
    int refreshes = 0;
    // Builds arguments whose callbacks count their calls. The close callback also closes the same
    // panel from within, which would recurse or count twice if the manager did not guard against
    // re-entry.
    const auto counting = [&](bool visibleInside) {
        return ShowPanelArguments{.refreshPanel = [&refreshes](Object&) { ++refreshes; },
                                  .onClosePanel =
                                      [&closes, visibleInside] {
                                          ++closes;
                                          // Still open while its callback runs, and closing it again
                                          // from there does not run the close twice.
                                          EXPECT_EQ(PanelManager::Instance().IsPanelVisible(Panel::Worker),
                                                    visibleInside);
                                          PanelManager::Instance().TryToClosePanel(Panel::Worker);
                                      }};
    };
    // Block was not shown before, so this covers a kind without a record; the later calls cover a
    // kind whose record exists but is closed.
    Manager().TryToClosePanel(Panel::Block);
    Show(Panel::Worker, counting(true));
    Manager().TryToRefreshPanel(Panel::Worker);
    Manager().TryToClosePanel(Panel::Worker);
    // From here the panel is closed, and closing, refreshing and moving its button must all do
    // nothing without throwing.
    Manager().TryToClosePanel(Panel::Worker);
    Manager().TryToRefreshPanel(Panel::Worker);
    Manager().TryToRefreshInformationInPanel(Panel::Worker);
    Manager().MoveCloseButtonToPanelContainer(Panel::Worker);
    EXPECT_EQ(closes, 1);
    // One refresh comes from the single call made while the panel was open, so showing a panel
    // does not itself run refreshPanel.
    EXPECT_EQ(refreshes, 1);
    // Unlike the calls above, this one returns a reference and cannot answer with nothing, so a
    // closed panel is an error.
    EXPECT_THROW(Manager().GetCloseButton(Panel::Worker), std::logic_error);
}

TEST_F(PanelManagerTest, AFailedOpeningLeavesNothingOnScreenWithoutARecord) {
    const size_t objects = engine::Runtime::ObjectCount();
    EXPECT_THROW(Show(Panel::Settings), std::logic_error);  // no content resource
    EXPECT_FALSE(Manager().IsPanelVisible(Panel::Settings));
    EXPECT_TRUE(Manager().instantiatedPanels().empty());
    // Objects are compared only after a frame, which gives those built before the failure and then
    // destroyed the time to be freed.
    Frame();
    EXPECT_EQ(engine::Runtime::ObjectCount(), objects);
}

TEST_F(PanelManagerTest, FlagsHideTheContentAndTheCloseButtonAndObjectsMoveIntoThePanel) {
    Show(Panel::PowerUp, {.hidePanelContent = true, .disableCloseButton = true});
    const PanelObjectsContainer& objects = Objects(Panel::PowerUp);
    // Hidden content is made transparent through its CanvasGroup, and the panel object still
    // exists, so it can be found and have objects moved into it.
    EXPECT_FLOAT_EQ(objects.panel->GetComponent<engine::CanvasGroup>()->alpha, 0);
    engine::Button& close = Manager().GetCloseButton(Panel::PowerUp);
    EXPECT_FALSE(close.object().activeSelf());

    Manager().MoveCloseButtonToPanelContainer(Panel::PowerUp);
    EXPECT_EQ(close.object().parent(), objects.panel.Get());
    Object* extra = engine::Ui::Create("Extra", containers[0]);
    // Despite the word Background in the call, the new parent is the backdrop behind the panel and
    // not the panel's frame. The object then shares the backdrop's life and is destroyed when the
    // panel closes.
    Manager().MoveObjectToBackgroundContainer(*extra, Panel::PowerUp);
    EXPECT_EQ(extra->parent(), objects.backgroundBehindPanel.Get());
    Manager().TryToClosePanel(Panel::PowerUp);
    EXPECT_FALSE(Ref<Object>(extra));  // it went with the backdrop
}

TEST_F(PanelManagerTest, RefreshingWithADelayWaitsRealTime) {
    int refreshes = 0;
    Show(Panel::PowerUp, {.refreshPanel = [&refreshes](Object&) { ++refreshes; }});
    engine::Time::SetTimeScale(4);
    // The time scale of 4 tells the two clocks apart. Half a second is 30 frames of a sixtieth: in
    // real time nothing happens in the first 29, while in game time the refresh would come by the
    // eighth. Two more frames follow, so rounding on the thirtieth does not matter.
    Manager().StartRoutine(PanelManager::TryToRefreshPanel(Panel::PowerUp, 0.5f));
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_EQ(refreshes, 0);
    Frame();
    Frame();
    EXPECT_EQ(refreshes, 1);
}

// Adds what the bottom panels act on: the main buttons, which hide after a delay while such a
// panel is open, and the camera's two move buttons, which hide at once.
class BottomPanelsTest : public PanelManagerTest {
protected:
    void SetUp() override {
        PanelManagerTest::SetUp();
        auto* camera = engine::Object::Create("Camera settings")->AddComponent<CameraSettings>();
        camera->moveUp = engine::Ui::CreateButton(nullptr, "Move up", "", {});
        camera->moveDown = engine::Ui::CreateButton(nullptr, "Move down", "", {});
        moveButtons = {&camera->moveUp->object(), &camera->moveDown->object()};
        for (Panel kind : PanelManager::BOTTOM_PANELS) {
            buttons.push_back(engine::Ui::Create("Bottom button", nullptr));
            Manager().SetBottomButton(kind, buttons.back());
            // ToggleBottomPanel runs the function stored for its kind, so each kind needs one
            // before a test toggles it. The second argument asks for the animated opening, the one
            // with the delay.
            Manager().SetBottomPanelToggle(kind, [this, kind] {
                Manager().ShowOrCloseBottomPanel(kind, true, nullptr, *containers[0]);
            });
        }
    }
    // The three buttons must change together, so a mixed state fails here whatever the caller
    // expected.
    bool ButtonsShown() const {
        int shown = 0;
        for (Object* button : buttons) shown += button->activeSelf();
        EXPECT_TRUE(shown == 0 || shown == 3);
        return shown == 3;
    }
    bool MoveButtonsShown() const {
        EXPECT_EQ(moveButtons[0]->activeSelf(), moveButtons[1]->activeSelf());
        return moveButtons[0]->activeSelf();
    }
    // Needs the kind to be open, because a closed record has no frame to take the component from.
    static BottomPanelBackgroundUI& BottomFrame(Panel kind) {
        return *Objects(kind).panelBackground->GetComponent<BottomPanelBackgroundUI>();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    std::vector<Object*> buttons;
    std::vector<Object*> moveButtons;
};

TEST_F(BottomPanelsTest, OneBottomPanelAtATimeAndTheMainButtonsHideAfterATenthOfASecond) {
    Manager().ToggleBottomPanel(Panel::Skills);
    EXPECT_TRUE(Manager().IsPanelVisible(Panel::Skills));
    EXPECT_FALSE(Backdrop(Panel::Skills).activeSelf());  // the mine above stays playable
    EXPECT_FALSE(MoveButtonsShown());                    // but its view stays where it is
    // The delay of 0.1 s is six frames of a sixtieth. The checks stand at five and seven frames,
    // one on either side, so rounding in the sixth cannot upset them.
    Frames(5);
    EXPECT_TRUE(ButtonsShown());
    Frames(2);
    EXPECT_FALSE(ButtonsShown());
    Frames(30);

    // The upgrades tab on the skills frame switches panels: the buttons come back for 0.1 s.
    testing::Tap(BottomFrame(Panel::Skills).upgrades->object());
    EXPECT_FALSE(Manager().IsPanelVisible(Panel::Skills));
    EXPECT_TRUE(Manager().IsPanelVisible(Panel::Upgrades));
    // A bottom panel is open before and after the switch, so the move buttons stay hidden, while
    // the main buttons come back and start a new delay. That delay is checked at three and at
    // seven frames.
    EXPECT_FALSE(MoveButtonsShown());
    Frames(3);
    EXPECT_TRUE(ButtonsShown());
    Frames(4);
    EXPECT_FALSE(ButtonsShown());
    Frames(30);

    // The open panel's own tab closes it and the buttons are back at once.
    testing::Tap(BottomFrame(Panel::Upgrades).upgrades->object());
    EXPECT_FALSE(Manager().IsPanelVisible(Panel::Upgrades));
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(MoveButtonsShown());
}

TEST_F(BottomPanelsTest, ABottomPanelClosedWithinItsDelayLeavesTheMainButtonsShown) {
    Manager().ToggleBottomPanel(Panel::Crystals);
    // Two frames are about 0.03 s, well inside the delay. The ten that follow go past its end, so
    // a hide still pending from the closed panel would show up as missing buttons.
    Frames(2);
    Manager().ToggleBottomPanel(Panel::Crystals);
    Frames(10);
    EXPECT_TRUE(ButtonsShown());
}

TEST_F(BottomPanelsTest, TheDelayIsGameTimeAndNoAnimationHidesAtOnce) {
    engine::Time::SetTimeScale(4);
    Manager().ToggleBottomPanel(Panel::Upgrades);
    // At time scale 4 a frame of a sixtieth counts as about 0.067 s of game time. One frame is
    // short of 0.1 s and two make about 0.133 s, so the buttons go on the second.
    Frames(1);
    EXPECT_TRUE(ButtonsShown());
    Frames(1);
    EXPECT_FALSE(ButtonsShown());
    Manager().TryToClosePanel(Panel::Upgrades);
    EXPECT_TRUE(ButtonsShown());
    // Passing false skips the animation and its delay, and the buttons are hidden before the call
    // returns, with no frame in between.
    Manager().ShowOrCloseBottomPanel(Panel::Upgrades, false, nullptr, *containers[0]);
    EXPECT_FALSE(ButtonsShown());
}

TEST_F(BottomPanelsTest, TheOtherTabsGoBeneathTheFrameAndTheOpenOneShowsTheTitlePicture) {
    struct Case {
        Panel kind;
        const char* titleSprite;
        std::vector<std::string> beneath;
    };
    for (const Case& c : {Case{Panel::Upgrades, "icons/upgrades", {"Skills", "Crystals"}},
                          Case{Panel::Skills, "icons/skills", {"Upgrades", "Crystals"}},
                          Case{Panel::Crystals, "icons/crystals_shop", {"Upgrades", "Skills"}}}) {
        Manager().ToggleBottomPanel(c.kind);
        BottomPanelBackgroundUI& frame = BottomFrame(c.kind);
        Object& root = frame.object();
        // First children of the frame after the band they stand on, so drawn before (beneath)
        // its body.
        EXPECT_EQ(root.GetChild(0)->name(), "Tab strip");
        EXPECT_EQ(root.GetChild(1)->name(), c.beneath[0]);
        EXPECT_EQ(root.GetChild(2)->name(), c.beneath[1]);
        engine::Button* own = frame.Tab(c.kind);
        EXPECT_EQ(own->object().parent()->name(), "Tabs");
        EXPECT_GT(own->object().parent()->SiblingIndex(), root.Find("Body")->SiblingIndex());
        EXPECT_EQ(frame.titleImage->sprite->name, c.titleSprite);
        EXPECT_EQ(frame.titleImage->object().parent(), &own->object());
        Manager().ToggleBottomPanel(c.kind);
    }
}

TEST(PanelFileNames, EveryKindNeedsAFileName) {
    std::map<Panel, std::string> names;
    // The cast relies on the Panel values counting up from 0 without gaps, one for each entry of
    // PANEL_NAMES.
    for (size_t i = 0; i < PANEL_NAMES.size(); ++i) names[static_cast<Panel>(i)] = "x";
    EXPECT_NO_THROW(PanelManager::CheckPanelFileNames(names));
    names.erase(Panel::Block);
    try {
        PanelManager::CheckPanelFileNames(names);
        FAIL() << "an incomplete table passed";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "panelFileNames dictionary does not have all file names.");
    }
    // An entry that is present but empty is refused just like a missing one, so counting the keys
    // would not be enough.
    names[Panel::Block] = "";
    EXPECT_THROW(PanelManager::CheckPanelFileNames(names), std::logic_error);
}

// The file names capitalise only the first word. CamelCaseToNormalText turns "OfflineIncome" into
// "Offline Income", so a resource name cannot be derived with it.
TEST_F(PanelManagerTest, TheFileNamesNameTheContentResources) {
    EXPECT_EQ(Manager().panelFileNames().at(Panel::OfflineIncome), "Offline income");
    EXPECT_EQ(Manager().panelFileNames().at(Panel::PowerUp), "Power up");
    EXPECT_EQ(Manager().panelFileNames().size(), PANEL_NAMES.size());
}

TEST(PanelTexts, CamelCaseBecomesWordsAsTheReplacementOfInnerCapitals) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"PowerUp", "Power Up"},
        {"XPBonus", "X P Bonus"},
        {"MidasTouch", "Midas Touch"},
        {"OfflineIncome", "Offline Income"},
        {"Worker", "Worker"},
        {"", ""},
        {"already Spaced", "already Spaced"},
        {"level2Up", "level2 Up"},
        {"snake_Case", "snake_ Case"},
        {"(Open)Panel", "(Open)Panel"},
        {"Ünder", "Ünder"},
    };
    // \B matches between two word characters, so a capital gets a space only after a letter, digit
    // or underscore. That splits "level2Up" and "snake_Case" but leaves the P in "(Open)Panel",
    // which follows a bracket. Each case is run through this expression as well, so the expected
    // texts and the manager's function are both held to it.
    const std::regex innerCapital("(\\B[A-Z])");
    for (const auto& [text, words] : cases) {
        EXPECT_EQ(PanelManager::CamelCaseToNormalText(text), words) << text;
        EXPECT_EQ(std::regex_replace(text, innerCapital, " $1"), words) << text;
    }
    EXPECT_EQ(PanelManager::ColorText("+0.5", "#00FF00"), "<color=#00FF00>+0.5</color>");
    EXPECT_EQ(PanelManager::ColorText("", "gold"), "<color=gold></color>");
}

TEST_F(PanelManagerTest, APulseRestartsFromItsOwnScaleOverThreeFrames) {
    Object* money = engine::Ui::Create("Money", containers[0]);
    auto* animator = money->AddComponent<PulseAnimator>();
    animator->SetBool(PanelManager::PULSE_NOT_LOOP_ANIMATION, true);
    Frame();
    // Leaves the object at a scale like that of a pulse cut short, so the test can tell whether
    // the restart begins from 1 or from 1.1.
    money->transform().SetLocalScale({1.1f, 1.1f, 1});

    Manager().StartRoutine(PanelManager::StartPulseNotLoopAnimation(animator));
    // The steps are spread over frames: the flag is cleared within StartRoutine, the scale is back
    // at 1 after the first frame, and the pulse runs after the second. Clearing the flag first
    // lets the animator see it go from false to true again.
    EXPECT_FALSE(animator->GetBool(PanelManager::PULSE_NOT_LOOP_ANIMATION));
    EXPECT_FALSE(animator->isPulsing());
    Frame();
    EXPECT_FLOAT_EQ(money->transform().localScale().x, 1);
    EXPECT_FALSE(animator->isPulsing());
    Frame();
    EXPECT_TRUE(animator->isPulsing());
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(animator->isPulsing());
    EXPECT_FLOAT_EQ(money->transform().localScale().x, 1);

    // An object gone meanwhile is left alone.
    Manager().StartRoutine(PanelManager::StartPulseNotLoopAnimation(animator));
    // The routine is still waiting when its object is destroyed, and the next two frames are those
    // in which it would touch the scale and the flag.
    Object::Destroy(money);
    EXPECT_NO_THROW(Frame());
    EXPECT_NO_THROW(Frame());
}

}  // namespace
}  // namespace game
