/*
 * Plays the level-up panel through a booted game: the bar is filled, the panel opened, its buttons
 * tapped, and then money, level and the panel's presence are compared with what one grant should
 * give. Rewards come either from Take or from a watched ad that doubles them, and much of the code
 * checks that closing, repeated clicks, mixed clicks or a restart never pay twice. Separate tests
 * without the fixture cover the layout on several screens, a network without ads, and the setting
 * that starts the game with given experience.
 */
#include "game/ui/level_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_tree.h"
#include "engine/world/screen.h"
#include "game/boosts/experience.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/displayed_amount.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/ui/level_panel_ui.h"
#include "game/ui/panel_manager.h"
#include "game/ui/top_bar.h"
#include "support/analytics_recorder.h"
#include "support/fake_ad_network.h"
#include "support/game_harness.h"
#include "support/ui_taps.h"

namespace game {
namespace {

// Gives each test its own booted game with a fake ad network. Inside the class the Panel() method
// hides the enum of the same name, which is why the tests write game::Panel::Level.
class LevelPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed ahead of Boot so that the starting game already finds the fake in place.
        network = testing::FakeAdNetwork::Install();
        game.Boot();
    }

    // Needs a booted game: front() on an empty list would be undefined.
    static LevelPanel& Panel() { return *engine::Runtime::FindObjectsOfType<LevelPanel>().front(); }
    static PanelManager& Manager() { return PanelManager::Instance(); }
    // Searches the manager's records and throws when no level panel is open, so a test fails with
    // a message instead of following an empty reference. Fetch it again after a reopening, since
    // the result belongs to the panel open at that moment.
    static LevelPanelUI& Ui() {
        for (const PanelContainer& record : Manager().instantiatedPanels()) {
            if (record.type == game::Panel::Level && record.panelObjectsContainer.panel) {
                return *record.panelObjectsContainer.panel->GetComponent<LevelPanelUI>();
            }
        }
        throw std::logic_error("the level panel is not open");
    }
    // Opens the panel at `level` with the bar full and lets it slide into place.
    void Open(int32_t level) {
        // The level goes first because the threshold that fills the bar depends on it. The half
        // second at the end matters for Tap, which aims at where a button is at that moment.
        Player::SetLevel(level);
        Experience::Instance().OnStart();
        Player::SetExperience(Experience::GetPointsRequiredForAddingLevel(level));
        Panel().ShowPanel();
        game.Advance(0.5);
    }
    void Tap(const engine::Object& object) { Tap(testing::ScreenCentreOf(object)); }
    // Takes a bare position, so a test can tap a place remembered from earlier, even when the
    // button there has moved or is gone.
    void Tap(engine::Vector2 screen) {
        testing::Tap(screen, [this] { game.Frames(1); });
    }
    // Whatever happened, a level panel on screen always has its record, and the other way round.
    static void ExpectOnScreenExactlyWhenRecorded() {
        // Counting the live components also catches a second panel, as the count must be exactly 1
        // or 0.
        const size_t shown = engine::Runtime::FindObjectsOfType<LevelPanelUI>().size();
        EXPECT_EQ(shown, Manager().IsPanelVisible(game::Panel::Level) ? 1u : 0u);
    }

    testing::GameHarness game;
    // Not deleted here. A relaunch needs a new Install, and this pointer must then be set again.
    testing::FakeAdNetwork* network = nullptr;
};

TEST_F(LevelPanelTest, TakingPaysTheRewardOfTheLevelAndAddsTheLevel) {
    struct Case {
        int32_t level;
        const char* levelText;
        int64_t reward;
    };
    // Each reward is one and a half times the one before, fraction dropped: 500, 750 for level 2,
    // 1125, then 1687.5 paid as 1687. The text names the level to be gained, not the current one.
    for (const Case& c : {Case{1, "2", 500}, Case{3, "4", 1125}, Case{4, "5", 1687}}) {
        // Starting from 7 shows that the reward is added to the money and does not replace it: 7 +
        // 500 gives 507.
        Player::SetMoney(BigInteger(7));
        Open(c.level);
        EXPECT_EQ(Ui().level->text, c.levelText);
        EXPECT_EQ(Ui().reward->text, DisplayedAmount::Get(BigInteger(c.reward)) + " <sprite name=\"Money\">");

        Tap(Ui().take->object());
        EXPECT_EQ(Player::money().ToString(), std::to_string(7 + c.reward)) << c.level;
        EXPECT_EQ(Player::level(), c.level + 1);
        EXPECT_FALSE(Manager().IsPanelVisible(game::Panel::Level));
        // The bar starts again from the old threshold, which is the new level's lower end.
        EXPECT_TRUE(Experience::Instance().CanAddExperience());
        EXPECT_FLOAT_EQ(Experience::Instance().GetProgress(), 0);
        ExpectOnScreenExactlyWhenRecorded();
    }
}

TEST_F(LevelPanelTest, TheTopLevelsFullBarOffersNoLevelUp) {
    // The level after the top one would have a threshold past what an amount holds.
    for (const int32_t level : {Experience::MAX_LEVEL - 1, Experience::MAX_LEVEL}) {
        Player::SetLevel(level);
        Experience::Instance().OnStart();
        Player::SetExperience(Experience::GetPointsRequiredForAddingLevel(level));
        // The bar is already at its threshold, so these five points must be dropped and not
        // carried over.
        Player::AddExperience(BigInteger(5));
        EXPECT_FALSE(Experience::Instance().CanAddExperience()) << level;
        EXPECT_EQ(Player::experience(), Experience::GetPointsRequiredForAddingLevel(level)) << level;
        EXPECT_EQ(TopBar::Instance().levelButton->activeSelf(), level < Experience::MAX_LEVEL) << level;
        // Hides the button shown for the level below the top, so that the next pass cannot mistake
        // it for one offered at the top level.
        TopBar::Instance().HideLevelButton();
    }
}

TEST_F(LevelPanelTest, TakingTheSecondLevelOpensTheSecondTunnelForPurchase) {
    // False for a missing tunnel, a missing child, a destroyed object or one hidden through a
    // parent, so EXPECT_FALSE means "not to be seen" whatever the cause.
    const auto face = [](const char* name) {
        engine::Object* tunnel = TunnelsManager::Instance().object().Find("Tunnel 2");
        engine::Object* found = tunnel ? tunnel->Find(name) : nullptr;
        return found && found->alive() && found->activeInHierarchy();
    };
    Open(1);
    EXPECT_TRUE(face("Level gate"));
    EXPECT_FALSE(face("Locked"));
    Tap(Ui().take->object());
    EXPECT_FALSE(face("Level gate"));
    EXPECT_TRUE(face("Locked"));
}

TEST_F(LevelPanelTest, TheCloseButtonLeavesMoneyAndLevelAndThePanelOpensAgain) {
    Player::SetMoney(BigInteger(40));
    Open(2);
    const engine::Object& close = Manager().GetCloseButton(game::Panel::Level).object();
    Tap(close);
    EXPECT_FALSE(Manager().IsPanelVisible(game::Panel::Level));
    EXPECT_EQ(Player::money().ToString(), "40");
    EXPECT_EQ(Player::level(), 2);
    EXPECT_FALSE(Experience::Instance().CanAddExperience());  // the bar is still full

    Panel().ShowPanel();
    game.Advance(0.5);
    Tap(Ui().take->object());
    // 40 kept from before plus 750, the reward of level 2: closing neither paid it nor used it up.
    EXPECT_EQ(Player::money().ToString(), "790");
}

TEST_F(LevelPanelTest, TapsDuringTheSlideOrOnTheBackdropGrantNothing) {
    Player::SetMoney(BigInteger(0));
    Open(1);
    // Measured while the panel is at rest, because during the later slide the button is somewhere
    // else.
    const engine::Vector2 take = testing::ScreenCentreOf(Ui().take->object());
    const engine::Vector2 corner{2, 2};
    Manager().TryToClosePanel(game::Panel::Level);

    Panel().ShowPanel();
    // Only two frames, so the slide is still under way when the taps arrive.
    game.Frames(2);
    Tap(take);  // where Take will rest, while the panel is still far to the right
    Tap(corner);
    EXPECT_TRUE(Manager().IsPanelVisible(game::Panel::Level));
    EXPECT_EQ(Player::money().ToString(), "0");
    EXPECT_EQ(Player::level(), 1);
    ExpectOnScreenExactlyWhenRecorded();

    game.Advance(0.5);
    // With the panel at rest, a tap on the backdrop still leaves it open; this panel goes only
    // through its buttons.
    Tap(corner);
    EXPECT_TRUE(Manager().IsPanelVisible(game::Panel::Level));
    EXPECT_EQ(Player::money().ToString(), "0");
}

TEST_F(LevelPanelTest, TwoTakesInOneFrameAndTapsOnTheClosedPanelsButtonsGrantTheRewardOnce) {
    Player::SetMoney(BigInteger(0));
    Open(1);
    // Kept as a raw pointer because the first click closes the panel, after which Ui() would
    // throw.
    engine::Button* take = Ui().take.Get();
    const engine::Vector2 where = testing::ScreenCentreOf(take->object());
    take->onClick.Invoke();
    take->onClick.Invoke();
    // A Ref to a destroyed button tests false, while the raw pointer can still be called, as the
    // next click does.
    EXPECT_FALSE(engine::Ref<engine::Button>(take));
    take->onClick.Invoke();  // a click still on its way to the destroyed button
    ExpectOnScreenExactlyWhenRecorded();
    game.Frames(1);
    // Nothing of the closed panel may answer at the place where Take used to be.
    Tap(where);
    EXPECT_EQ(Player::money().ToString(), "500");
    EXPECT_EQ(Player::level(), 2);
    ExpectOnScreenExactlyWhenRecorded();
}

TEST_F(LevelPanelTest, DoublingPaysTwiceTheRewardOnlyForAnAdWatchedToTheEnd) {
    testing::AnalyticsRecorder analytics;
    Player::SetMoney(BigInteger(0));
    Open(3);
    ASSERT_TRUE(Ui().doubleIt->interactable());
    Tap(Ui().doubleIt->object());
    ASSERT_TRUE(network->IsShowing());
    EXPECT_FALSE(Ui().doubleIt->interactable());
    network->Close();  // before its end
    // Gives a grant that comes a frame late the time to show up, so the zero below means that none
    // was made.
    game.Frames(2);
    EXPECT_EQ(Player::money().ToString(), "0");
    EXPECT_EQ(Player::level(), 3);
    EXPECT_TRUE(Manager().IsPanelVisible(game::Panel::Level));

    game.Advance(1.1);  // the next ad is announced
    ASSERT_TRUE(Ui().doubleIt->interactable());
    Tap(Ui().doubleIt->object());
    network->WatchToTheEnd();
    EXPECT_EQ(Player::money().ToString(), "0");  // granted on the frame after the ad
    game.Frames(1);
    // Twice the 1125 of level 3, while the level still rises by one only.
    EXPECT_EQ(Player::money().ToString(), "2250");
    EXPECT_EQ(Player::level(), 4);
    // Two ads were started, but the one closed early leaves no event.
    EXPECT_EQ(std::count(analytics.events().begin(), analytics.events().end(), "Ad was seeen: Level"), 1);
    EXPECT_FALSE(Manager().IsPanelVisible(game::Panel::Level));
    ExpectOnScreenExactlyWhenRecorded();

    // Ended right after the reward, before the store's timed commit: it was kept, once.
    game.Relaunch();
    network = testing::FakeAdNetwork::Install();
    game.Boot();
    EXPECT_EQ(Player::money().ToString(), "2250");
    EXPECT_EQ(Player::level(), 4);
}

TEST_F(LevelPanelTest, TakingAndDoublingInOneFrameGrantTheRewardOnce) {
    Player::SetMoney(BigInteger(0));
    Open(1);
    Ui().doubleIt->onClick.Invoke();
    Ui().take->onClick.Invoke();
    // The ad ends after Take has paid and closed the panel. Its doubled reward must then be lost:
    // 500 in all, not 500 + 1000.
    network->WatchToTheEnd();
    game.Frames(3);
    EXPECT_EQ(Player::money().ToString(), "500");
    EXPECT_EQ(Player::level(), 2);
    ExpectOnScreenExactlyWhenRecorded();
}

TEST(LevelPanelLayout, ThePanelStaysBetweenTheTopBarAndTheBannerOnEveryScreen) {
    for (auto [width, height] : {std::pair{600, 800}, {540, 960}, {450, 1000}}) {
        testing::GameHarness game;
        // Size and banner height are set before Boot so that the layout is built with them from
        // the start.
        engine::Screen::SetSize(width, height);
        testing::FakeAdNetwork* network = testing::FakeAdNetwork::Install();
        // The banner takes 8% of the height, for example 64 of 800.
        network->bannerHeight = 0.08f * static_cast<float>(height);
        game.Boot();
        engine::Runtime::FindObjectsOfType<LevelPanel>().front()->ShowPanel();
        game.Advance(0.5);
        const auto bounds = [](const engine::Object& object) {
            return engine::ScreenBounds(*engine::UiTree::ToScreen(object), engine::RectOf(object).rect());
        };
        // The panel opened last has the last record.
        const PanelObjectsContainer& panel =
            PanelManager::Instance().instantiatedPanels().back().panelObjectsContainer;
        const engine::Rect frame = bounds(*panel.panelBackground);
        const engine::Rect bar = bounds(*TopBar::Instance().money->object().parent());
        // Screen y grows downwards, so the frame's top edge must not lie above the bar's bottom
        // edge.
        EXPECT_GE(frame.y, bar.y + bar.height) << width << "x" << height;
        EXPECT_LE(frame.y + frame.height, static_cast<float>(height) - network->bannerHeight)
            << width << "x" << height;
        EXPECT_GE(frame.x, 0);
        EXPECT_LE(frame.x + frame.width, static_cast<float>(width));
        // The backdrop still covers the whole screen, top bar and banner's place included.
        const engine::Rect backdrop = bounds(*panel.backgroundBehindPanel);
        EXPECT_LE(backdrop.y, 0);
        EXPECT_GE(backdrop.y + backdrop.height, static_cast<float>(height));
    }
    // The size is set on the engine itself and would outlast this test's games, so it is put back
    // for the tests that follow.
    engine::Screen::SetSize(540, 960);
}

TEST(LevelPanelWithoutAds, TheDoubleButtonIsGreyWhileNoAdCanBeWatched) {
    testing::GameHarness game;
    testing::FakeAdNetwork* network = testing::FakeAdNetwork::Install();
    network->rewardedAnswer = testing::FakeAdNetwork::Answer::Fail;
    game.Boot();
    engine::Runtime::FindObjectsOfType<LevelPanel>().front()->ShowPanel();
    // Longer than the 1.1 seconds after which a working network has its next ad ready, so the grey
    // button is not just an early look.
    game.Advance(2);
    engine::Button& doubleIt = *engine::Runtime::FindObjectsOfType<LevelPanelUI>().front()->doubleIt;
    EXPECT_FALSE(doubleIt.interactable());
    testing::Tap(testing::ScreenCentreOf(doubleIt.object()), [&game] { game.Frames(1); });
    // The tap on the grey button must not even start an ad.
    EXPECT_EQ(network->shows, 0);
    EXPECT_EQ(Player::level(), 1);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(ExperienceSwitch, StartsTheGameWithThatMuchExperienceHeldAtTheThreshold) {
    struct Case {
        const char* setting;
        const char* experience;
        bool error;
    };
    // 45 is taken as it is and 999 is cut to 50, the threshold of level 1, without an error. Text
    // that is no number and a negative number both leave 0 and log one error.
    for (const Case& c :
         {Case{"45", "45", false}, Case{"999", "50", false}, Case{"abc", "0", true}, Case{"-5", "0", true}}) {
        testing::GameHarness game;
        // Must be set before Boot to count for the starting game.
        engine::Settings::Set("experience", c.setting);
        game.Boot();
        // Cleared at once after the start, so that the value cannot reach a later case or test.
        engine::Settings::Clear();
        EXPECT_EQ(Player::experience().ToString(), c.experience) << c.setting;
        EXPECT_EQ(game.log().Count(engine::LogLevel::Error), c.error ? 1u : 0u) << c.setting;
    }
}

}  // namespace
}  // namespace game
