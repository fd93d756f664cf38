#include "game/ui/tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_tree.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "game/mine/core_loop_fixture.h"
#include "game/persistence/player.h"
#include "game/persistence/player_settings.h"
#include "game/scenes/screen_layers.h"
#include "game/ui/crystals_panel.h"
#include "game/ui/crystals_panel_ui.h"
#include "game/ui/level_panel_ui.h"
#include "game/ui/panel_background_ui.h"
#include "game/ui/panel_manager.h"
#include "game/ui/top_bar.h"
#include "game/ui/tutorial_hand_animator.h"
#include "game/ui/worker_panel.h"
#include "game/ui/worker_panel_ui.h"

namespace game {
namespace {

using Step = TutorialStepName;
using Answer = testing::FakeAdNetwork::Answer;

const char* const WORKER_BUTTON = "Tunnel 1/Unlocked/Worker button";
const char* const BUY_SECOND_TUNNEL = "Tunnel 2/Locked/Buy with money";

// A game played an hour ago whose tutorial record holds `tutorial`.
std::map<std::string, std::string> Played(const std::string& tutorial) {
    return {{"savedAt", "12/23/2026 08:00:00"}, {"tutorial", tutorial}};
}
// Takes the numbers of the steps already shown, separated by commas, and sets them in a record
// that was not skipped. Steps("0") is a player who has done the block step.
std::string Steps(const std::string& shown) {
    return R"({"shownTutorials":[)" + shown + R"(],"skip":false})";
}

class TutorialTest : public testing::CoreLoopTest {
protected:
    TutorialTest() { withAdNetwork = true; }

    // A crash now, and the game started again on what was flushed.
    void Restart() {
        game->Relaunch();
        // Relaunching comes first, and the network has to be installed before Boot, so that the
        // new run starts with one and the fixture's pointer refers to it.
        network = testing::FakeAdNetwork::Install();
        game->Boot();
    }

    static Tutorial& Guide() { return Tutorial::Instance(); }
    static bool Showing(Step step) {
        return Guide().isVisible() && Guide().currentlyVisibleTutorialStep() == step;
    }
    static std::vector<Step> Shown() { return Player::tutorialData().shownTutorials; }
    static bool SkipShown() { return Guide().skipButton->object().activeInHierarchy(); }
    static PanelManager& Panels() { return PanelManager::Instance(); }

    template <class Content>
    static Content& ContentOf(Panel kind) {
        // Closed panels keep their records with an empty panel handle, so the kind alone is not
        // enough to find an open one.
        for (const PanelContainer& record : Panels().instantiatedPanels()) {
            if (record.type == kind && record.panelObjectsContainer.panel)
                return *record.panelObjectsContainer.panel->GetComponent<Content>();
        }
        throw std::logic_error("the panel is not open");
    }

    // Lays the interface out as the next frame will, so that what moved since is in place.
    static void LayOut() {
        std::vector<engine::UiNode> nodes;
        for (const engine::Canvas* canvas : engine::Canvas::InDrawOrder())
            engine::UiTree::Collect(*canvas, nodes);
    }
    // Where the tip of the shown hand's finger is, in screen pixels from the top left.
    static engine::Vector2 Fingertip() {
        LayOut();
        engine::Object* hand = Guide().instantiatedHand();
        if (!hand) throw std::logic_error("no hand is shown");
        if (hand->transformAs<engine::RectTransform>()) return engine::UiTree::ToScreen(*hand)->Apply({0, 0});
        return engine::Camera::main()->WorldToScreenPoint(hand->transform().position());
    }
    static engine::Rect OnScreen(const engine::Object& widget) {
        LayOut();
        const auto toScreen = engine::UiTree::ToScreen(widget);
        if (!toScreen) throw std::logic_error(widget.name() + " is not drawn");
        const engine::Rect local = engine::RectOf(widget).rect();
        // Two opposite corners are mapped and then sorted, because the vertical axis may turn over
        // on the way to the screen and a plain difference would be negative.
        const engine::Vector2 a = toScreen->Apply({local.x, local.y});
        const engine::Vector2 b = toScreen->Apply({local.x + local.width, local.y + local.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    static engine::Rect OnScreen(const Block& block) {
        const engine::Rect world = block.spriteRenderer->WorldBounds();
        const engine::Camera& camera = *engine::Camera::main();
        // World y grows upwards and screen y downwards, so the lower left corner has the larger y
        // on screen. With a.y at 500 and b.y at 440 the block's top is 440 and its height 60.
        const engine::Vector2 a = camera.WorldToScreenPoint({world.x, world.y, 0});
        const engine::Vector2 b =
            camera.WorldToScreenPoint({world.x + world.width, world.y + world.height, 0});
        return {a.x, b.y, b.x - a.x, a.y - b.y};
    }
    template <class Target>
    static ::testing::AssertionResult PointsAt(const Target& target) {
        const engine::Vector2 tip = Fingertip();
        const engine::Rect rect = OnScreen(target);
        if (rect.Contains(tip)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the fingertip is at (" << tip.x << ", " << tip.y << "), the target spans (" << rect.x
               << ", " << rect.y << ") to (" << rect.x + rect.width << ", " << rect.y + rect.height << ")";
    }
};

// A new player follows every hand in turn, on screens of three shapes with and without a banner:
// each hand points at what the step asks for (with reduced motion the finger rests on it), and
// doing it hides the step and records it.
struct WalkCase {
    int width, height;
    bool banner;
};

class TutorialWalkTest : public TutorialTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(TutorialWalkTest, EachHandPointsAtItsTargetAndTheWholeTutorialIsRecordedInOrder) {
    const WalkCase c = GetParam();
    bannerAnswer = c.banner ? Answer::Fill : Answer::Hold;
    Boot(c.width, c.height);
    SettingsData settings = PlayerSettings::Current();
    settings.reducedMotion = true;
    PlayerSettings::Change(settings);
    game->Frames(1);

    ASSERT_TRUE(Showing(Step::DestroyingBlock));
    EXPECT_TRUE(SkipShown());
    EXPECT_TRUE(PointsAt(BlockOf(1, 2)));
    SwipeRow(1);
    EXPECT_FALSE(Guide().isVisible());
    EXPECT_FALSE(SkipShown());

    Player::SetMoney(BigInteger(25));
    ASSERT_TRUE(Showing(Step::EmployingWorker));
    game->Frames(1);
    EXPECT_TRUE(PointsAt(*Find(WORKER_BUTTON)));
    Tap(WORKER_BUTTON);
    EXPECT_FALSE(Guide().isVisible());

    Player::SetMoney(BigInteger(60));
    ASSERT_TRUE(Showing(Step::UpgradeOfWorkerPart1));
    game->Frames(1);
    EXPECT_TRUE(PointsAt(*Find(WORKER_BUTTON)));
    Tap(WORKER_BUTTON);
    EXPECT_FALSE(Guide().isVisible());

    game->Advance(1);
    ASSERT_TRUE(Showing(Step::UpgradeOfWorkerPart2));
    engine::Object& speed = WorkerPanel::Instance().workerPanel->upgradeSpeedButton->object();
    EXPECT_TRUE(PointsAt(speed));
    Tap(speed);
    EXPECT_FALSE(Guide().isVisible());

    Tap(Panels().GetCloseButton(Panel::Worker).object());
    ASSERT_TRUE(Showing(Step::FreeCrystalsPart1));
    game->Frames(1);
    engine::Object& crystalsButton = *CrystalsPanel::Instance().bottomButton;
    EXPECT_TRUE(PointsAt(crystalsButton));
    Tap(crystalsButton);
    EXPECT_FALSE(Guide().isVisible());

    game->Advance(1);
    ASSERT_TRUE(Showing(Step::FreeCrystalsPart2));
    engine::Object& claim = ContentOf<CrystalsPanelUI>(Panel::Crystals).freeCrystals->object();
    EXPECT_TRUE(PointsAt(claim));
    Tap(claim);
    EXPECT_FALSE(Guide().isVisible());
    Tap(Panels().GetCloseButton(Panel::Crystals).object());

    // The level-up hand sits over the top bar but beneath the panels, so the opening level panel
    // covers it.
    Player::SetExperience(BigInteger(50));
    ASSERT_TRUE(Showing(Step::LevelUp));
    EXPECT_EQ(Guide().canvas->sortingOrder, ScreenLayer::TUTORIAL_BENEATH_PANELS);
    game->Frames(1);
    EXPECT_TRUE(PointsAt(*TopBar::Instance().levelButton));
    Tap(*TopBar::Instance().levelButton);
    EXPECT_FALSE(Guide().isVisible());
    EXPECT_EQ(Guide().canvas->sortingOrder, ScreenLayer::TUTORIAL);
    game->Advance(1);
    // The reward is paid before the level is added; the new level offers the second tunnel at once.
    Tap(ContentOf<LevelPanelUI>(Panel::Level).take->object());
    ASSERT_TRUE(Showing(Step::BuyingTunnel));
    game->Frames(1);
    EXPECT_TRUE(PointsAt(*Find(BUY_SECOND_TUNNEL)));
    Tap(BUY_SECOND_TUNNEL);

    EXPECT_FALSE(Guide().isVisible());
    EXPECT_FALSE(SkipShown());
    EXPECT_EQ(Shown(),
              (std::vector<Step>{Step::DestroyingBlock, Step::EmployingWorker, Step::UpgradeOfWorkerPart1,
                                 Step::UpgradeOfWorkerPart2, Step::FreeCrystalsPart1, Step::FreeCrystalsPart2,
                                 Step::LevelUp, Step::BuyingTunnel}));
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialWalkTest,
                         ::testing::Values(WalkCase{540, 960, true}, WalkCase{540, 960, false},
                                           WalkCase{600, 800, true}, WalkCase{450, 1000, true},
                                           WalkCase{450, 1000, false}));

// A step whose moment comes while another hand shows follows it as soon as it is done, if it is
// still called for then, and a hand on the interface waits for the panels to close.
TEST_F(TutorialTest, AStepDueWhileAnotherShowsFollowsItOnceItIsDone) {
    Boot(540, 960, Played(Steps("0,2,3,4")), {{"money", "1000"}});
    Player::SetExperience(BigInteger(50));
    ASSERT_TRUE(Showing(Step::LevelUp));
    // The worker panel's close button: the free crystals are due, but the level-up hand is up.
    Guide().TryToShowFreeCrystalsPart1();
    EXPECT_TRUE(Showing(Step::LevelUp));
    Tap(*TopBar::Instance().levelButton);
    EXPECT_FALSE(Guide().isVisible()) << "the level panel is open over the bottom buttons";
    game->Advance(1);
    // The new level offers the second tunnel at once; the crystals follow when it is bought.
    Tap(ContentOf<LevelPanelUI>(Panel::Level).take->object());
    game->Advance(1);
    ASSERT_TRUE(Showing(Step::BuyingTunnel));
    Tap(BUY_SECOND_TUNNEL);
    EXPECT_TRUE(Showing(Step::FreeCrystalsPart1));
    EXPECT_EQ(Shown(),
              (std::vector<Step>{Step::DestroyingBlock, Step::EmployingWorker, Step::UpgradeOfWorkerPart1,
                                 Step::UpgradeOfWorkerPart2, Step::LevelUp, Step::BuyingTunnel}));
}

TEST_F(TutorialTest, AFreshOrDamagedRecordStartsWithTheBlockHandAndTheFirstSweepIsKept) {
    for (const char* stored : {"", R"({"shownTutorials":"0"})", "not a record"}) {
        SCOPED_TRACE(stored);
        // The first entry stands for no save at all and boots with an empty map. The other two are
        // saves whose record has the wrong type or cannot be read, and both must act like a new
        // player.
        Boot(540, 960, *stored ? Played(stored) : std::map<std::string, std::string>{});
        ASSERT_TRUE(Showing(Step::DestroyingBlock));
        SwipeRow(1);
        EXPECT_EQ(Shown(), std::vector<Step>{Step::DestroyingBlock});
        // Flushed within seconds, so a crash after that does not bring the step back.
        game->Advance(6);
        Restart();
        EXPECT_FALSE(Guide().isVisible());
        EXPECT_EQ(Shown(), std::vector<Step>{Step::DestroyingBlock});
    }
}

TEST_F(TutorialTest, WithBothAffordableTheWorkerComesFirstAndEachNextStepAsSoonAsTheOneBeforeIsDone) {
    Boot(540, 960, Played(Steps("0")), {{"level", "2"}, {"money", "200"}});
    ASSERT_TRUE(Showing(Step::EmployingWorker));
    Tap(WORKER_BUTTON);
    // The hire took its price while its own step was still on screen; the tunnel's follows at once.
    EXPECT_TRUE(Showing(Step::BuyingTunnel));
    Tap(BUY_SECOND_TUNNEL);
    EXPECT_TRUE(Showing(Step::UpgradeOfWorkerPart1));
    EXPECT_EQ(Shown(), (std::vector<Step>{Step::DestroyingBlock, Step::EmployingWorker, Step::BuyingTunnel}));
}

// The step inside the worker panel waits for the panel to slide in; the condition is taken when
// the panel opens, so a panel closed meanwhile does not stop it.
TEST_F(TutorialTest, TheUpgradeStepInThePanelComesHalfASecondAfterItOpens) {
    // Steps 0, 2 and 3 count as shown, which leaves the step in the panel next in line. Money is
    // set before the tap that opens the panel and again to 60 after it, so in the third case only
    // the 20 held at the opening can keep the step away.
    struct Case {
        const char* name;
        int money;
        bool closeMeanwhile;
        bool shown;
    };
    for (const Case c : {Case{"affordable", 60, false, true}, Case{"closed meanwhile", 60, true, true},
                         Case{"not affordable at the opening", 20, false, false}}) {
        SCOPED_TRACE(c.name);
        Boot(540, 960, Played(Steps("0,2,3")));
        HireFirstDrill();
        Player::SetMoney(BigInteger(c.money));
        Tap(WORKER_BUTTON);
        Player::SetMoney(BigInteger(60));
        // The two advances put the checks at 0.45 s and 0.55 s, on either side of the half second.
        game->Advance(0.45);
        EXPECT_FALSE(Guide().isVisible());
        if (c.closeMeanwhile) Panels().TryToClosePanel(Panel::Worker);
        game->Advance(0.1);
        EXPECT_EQ(Showing(Step::UpgradeOfWorkerPart2), c.shown);
        EXPECT_EQ(Panels().IsPanelVisible(Panel::Worker), !c.closeMeanwhile);
    }
}

TEST_F(TutorialTest, AfterSkipNothingIsShownAgainAlsoAfterARestart) {
    Boot();
    ASSERT_TRUE(Showing(Step::DestroyingBlock));
    Tap(Guide().skipButton->object());
    EXPECT_FALSE(Guide().isVisible());
    EXPECT_EQ(Guide().instantiatedHand(), nullptr);
    EXPECT_FALSE(SkipShown());
    // What would have shown the next steps.
    Player::SetMoney(BigInteger(1000));
    Player::SetExperience(BigInteger(50));
    EXPECT_FALSE(Guide().isVisible());

    // Gives the skip time to be flushed; Restart keeps only what was.
    game->Advance(6);
    Restart();
    EXPECT_TRUE(Player::tutorialData().skip);
    EXPECT_FALSE(Guide().isVisible());
    EXPECT_FALSE(SkipShown());
    Player::AddMoney(BigInteger(1));
    EXPECT_FALSE(Guide().isVisible());
}

TEST_F(TutorialTest, TheHandMovesInRealTimeWhateverTheTimeScale) {
    Boot();
    ASSERT_TRUE(Showing(Step::DestroyingBlock));
    auto& animator = *Guide().instantiatedHand()->GetComponent<TutorialHandAnimator>();
    engine::Time::SetTimeScale(4);
    const float start = animator.stateTime();
    game->Advance(0.5);
    // Half a second of real time must advance the hand by 0.5 s; following game time it would have
    // moved 2 s at this scale.
    EXPECT_NEAR(animator.stateTime() - start, 0.5f, 1e-4f);
    // Sampling the state at the animator's own time gives the pose the hand should hold now, which
    // ties the clock to what is on screen.
    const HandPose pose = TutorialHandAnimator::Sample(*animator.currentState(), animator.stateTime());
    EXPECT_NEAR(Guide().instantiatedHand()->transform().localPosition().x, pose.position.x, 1e-5f);
    // The time scale is global to the engine, so it is put back before the test ends.
    engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace game
