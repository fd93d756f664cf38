#include "game/ui/crystals_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boosts/crystals.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/ui/bottom_panel_background_ui.h"
#include "game/ui/crystals_panel_ui.h"
#include "game/ui/panel_manager.h"
#include "game/ui/pulse_loop_animator.h"
#include "game/ui/top_bar.h"
#include "game/ui/upgrades_panel.h"
#include "support/analytics_recorder.h"
#include "support/fake_ad_network.h"
#include "support/game_harness.h"
#include "support/ui_taps.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using Time = std::chrono::sys_time<std::chrono::milliseconds>;

const std::string MONEY = " <sprite name=\"Money\">";
// The harness's clock starts on this day at 09:00.
constexpr auto DAY = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23};

// Sets the wall clock to `time` without running any frame: time passing unseen, or a clock set.
void SetClock(Time time) {
    engine::Clock::Advance(time - engine::Clock::UtcNow());
}

bool Pulsing() {
    return TopBar::Instance().getFreeCrystals->GetBool(PulseLoopAnimator::StringToHash("pulse"));
}

int Count(const std::vector<std::string>& events, const std::string& text) {
    return static_cast<int>(std::count(events.begin(), events.end(), text));
}

class CrystalsPanelTest : public ::testing::Test {
protected:
    explicit CrystalsPanelTest(engine::MemoryPreferences::Table stored = {}) : game(std::move(stored)) {}

    void SetUp() override { Boot(); }
    void Boot() {
        network = testing::FakeAdNetwork::Install();
        game.Boot();
        // A stored game greets the player with the offline-income panel; these tests look behind it.
        Manager().TryToClosePanel(Panel::OfflineIncome);
    }
    // A crash right now: only what was flushed is there for the next start.
    void CrashAndRestart() {
        game.Relaunch();
        Boot();
    }

    static Crystals& crystals() { return Crystals::Instance(); }
    static PanelManager& Manager() { return PanelManager::Instance(); }
    static bool Open() { return Manager().IsPanelVisible(Panel::Crystals); }
    static CrystalsPanelUI& Ui() {
        for (const PanelContainer& record : Manager().instantiatedPanels()) {
            if (record.type == Panel::Crystals && record.panelObjectsContainer.panel)
                return *record.panelObjectsContainer.panel->GetComponent<CrystalsPanelUI>();
        }
        throw std::logic_error("the crystals panel is not open");
    }
    static BottomPanelBackgroundUI& Frame(Panel kind) {
        for (const PanelContainer& record : Manager().instantiatedPanels()) {
            if (record.type == kind && record.panelObjectsContainer.panelBackground)
                return *record.panelObjectsContainer.panelBackground->GetComponent<BottomPanelBackgroundUI>();
        }
        throw std::logic_error("the panel is not open");
    }
    static std::string FreeCrystalsText() { return Ui().freeCrystalsRewardAndWaitTime->text; }
    static bool AdRowShown() { return Ui().freeCrystalsAd->object().activeSelf(); }

    void Tap(const engine::Object& object) {
        testing::Tap(testing::ScreenCentreOf(object), [this] { game.Frames(1); });
    }
    // The top bar's plus button, and the panel left to slide into place.
    void TapPlus() {
        Tap(TopBar::Instance().getFreeCrystals->object());
        game.Advance(0.5);
    }

    testing::GameHarness game;
    testing::FakeAdNetwork* network = nullptr;
};

TEST_F(CrystalsPanelTest, AClaimWaitsFourHoursAcrossRestartsAndAnEndRightAfterItKeepsItOnce) {
    EXPECT_TRUE(crystals().CanClaimFreeCrystals());
    EXPECT_TRUE(Pulsing());  // a new game may claim at once

    SetClock(DAY + 10h);
    crystals().GetFreeCrystals(BigInteger(50));
    EXPECT_EQ(Player::crystals(), BigInteger(50));
    // Ended before the store's timed commit could run.
    CrashAndRestart();
    EXPECT_EQ(Player::crystals(), BigInteger(50));
    EXPECT_FALSE(crystals().CanClaimFreeCrystals());
    EXPECT_FALSE(Pulsing());

    struct Case {
        Time now;
        bool claimable;
        double timeLeft;
    };
    for (const Case& c : {Case{DAY + 11h, false, 10800}, Case{DAY + 13h + 59min + 58500ms, false, 2},
                          Case{DAY + 14h, true, 0}, Case{DAY + 14h + 1500ms, true, -1}}) {
        SetClock(c.now);
        EXPECT_EQ(crystals().CanClaimFreeCrystals(), c.claimable) << c.timeLeft;
        EXPECT_EQ(crystals().GetTimeLeftToClaimFreeCrystals(), c.timeLeft);
    }

    // Closed at 11:00, opened at 15:00: the claim waits, with the pulse, and nothing was paid twice.
    SetClock(DAY + 15h);
    CrashAndRestart();
    EXPECT_TRUE(crystals().CanClaimFreeCrystals());
    EXPECT_TRUE(Pulsing());
    EXPECT_EQ(Player::crystals(), BigInteger(50));
}

TEST_F(CrystalsPanelTest, AClockSetBackNeverMakesTheWaitLongerThanFourHours) {
    SetClock(DAY + 10h);
    crystals().GetFreeCrystals(BigInteger(50));
    SetClock(DAY + 7h);  // three hours back, before the claim
    EXPECT_EQ(crystals().GetTimeLeftToClaimFreeCrystals(), 14400);
    // From then on the wait runs down as any other, also across a restart.
    game.Advance(6);  // the store's timed commit
    SetClock(DAY + 8h);
    CrashAndRestart();
    EXPECT_EQ(crystals().GetTimeLeftToClaimFreeCrystals(), 10800);
    SetClock(DAY + 11h);
    EXPECT_TRUE(crystals().CanClaimFreeCrystals());
}

TEST_F(CrystalsPanelTest, ThePlusButtonTheBottomButtonAndTheTabsOpenAndCloseThePanelAndStopThePulse) {
    testing::AnalyticsRecorder analytics;
    ASSERT_TRUE(Pulsing());
    TapPlus();
    EXPECT_TRUE(Open());
    EXPECT_FALSE(Pulsing());
    TapPlus();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Pulsing());  // not claimed, and still the pulse stays off

    engine::Object& bottomButton = *CrystalsPanel::Instance().bottomButton;
    Tap(bottomButton);
    game.Advance(0.5);
    EXPECT_TRUE(Open());
    EXPECT_FALSE(bottomButton.activeSelf());
    // The frame's own tab closes the panel; the crystals tab of another bottom panel switches to it.
    Tap(Frame(Panel::Crystals).crystals->object());
    EXPECT_FALSE(Open());
    EXPECT_TRUE(bottomButton.activeSelf());
    UpgradesPanel::Instance().ShowOrClosePanel();
    game.Advance(0.5);
    Tap(Frame(Panel::Upgrades).crystals->object());
    EXPECT_TRUE(Open());
    EXPECT_FALSE(Manager().IsPanelVisible(Panel::Upgrades));
    EXPECT_EQ(analytics.events(),
              (std::vector<std::string>{
                  "Crystals panel was shown by plus button", "Crystals panel was shown by bottom button",
                  "Upgrades panel was shown", "Crystals panel was shown by bottom button"}));
}

TEST_F(CrystalsPanelTest, ClaimingTurnsTheRowIntoACountdownAndReopeningAfterTheWaitOffersItAgain) {
    testing::AnalyticsRecorder analytics;
    TapPlus();
    EXPECT_EQ(FreeCrystalsText(), "Claim");
    EXPECT_TRUE(Ui().freeCrystals->interactable());
    EXPECT_FALSE(AdRowShown());

    // Two taps in one frame claim once.
    Ui().freeCrystals->onClick.Invoke();
    Ui().freeCrystals->onClick.Invoke();
    EXPECT_EQ(Player::crystals(), BigInteger(50));
    EXPECT_EQ(Count(analytics.events(), "Free crystals were received"), 1);
    EXPECT_EQ(FreeCrystalsText(), "Wait time:\n4h");
    EXPECT_FALSE(Ui().freeCrystals->interactable());
    EXPECT_TRUE(AdRowShown());
    game.Advance(2);
    EXPECT_EQ(FreeCrystalsText(), "Wait time:\n3h59m58s");

    TapPlus();
    EXPECT_FALSE(Open());
    engine::Clock::Advance(4h);
    TapPlus();
    EXPECT_EQ(FreeCrystalsText(), "Claim");
    EXPECT_TRUE(Ui().freeCrystals->interactable());
    EXPECT_FALSE(AdRowShown());
}

TEST_F(CrystalsPanelTest, TheAdRowPaysFiftyCrystalsOnceForEachAdWatchedToTheEnd) {
    testing::AnalyticsRecorder analytics;
    TapPlus();
    Tap(Ui().freeCrystals->object());
    const DateTime waitEnd = Player::crystalsData().freeCrystalsWaitEndTime;
    game.Advance(1.1);  // the next ad is announced
    engine::Button& watch = *Ui().freeCrystalsAd;
    ASSERT_TRUE(watch.interactable());

    Tap(watch.object());
    ASSERT_TRUE(network->IsShowing());
    EXPECT_FALSE(watch.interactable());
    network->Close();  // before its end
    game.Frames(2);
    EXPECT_EQ(Player::crystals(), BigInteger(50));

    game.Advance(1.1);
    Tap(watch.object());
    network->WatchToTheEnd();
    EXPECT_EQ(Player::crystals(), BigInteger(100));
    EXPECT_EQ(Count(analytics.events(), "Ad was seeen: Crystals"), 1);
    EXPECT_EQ(Player::crystalsData().freeCrystalsWaitEndTime, waitEnd);  // the wait is the claim's
    CrashAndRestart();
    EXPECT_EQ(Player::crystals(), BigInteger(100));
}

TEST_F(CrystalsPanelTest, TheIncomeRowNeedsAWorkerAndFollowsTheCrystalsWhileOpen) {
    testing::AnalyticsRecorder analytics;
    Player::SetCrystals(BigInteger(100));
    TapPlus();
    EXPECT_EQ(Ui().income3HoursReward->text, "\n 0" + MONEY);
    EXPECT_FALSE(Ui().income3Hours->interactable());
    Player::AddCrystals(BigInteger(1));
    EXPECT_FALSE(Ui().income3Hours->interactable());

    // A worker hired while the panel is open: the game asks for a refresh, which fills the row.
    TunnelsManager::Instance().EmployWorkerInLastTunnel(false);
    Manager().TryToRefreshPanel(Panel::Crystals);
    // Three hours of the first drill: 415 passages of 8 coins and part of one, 3323.
    EXPECT_EQ(CrystalsPanel::Instance().income3Hours(), BigInteger(3323));
    EXPECT_EQ(Ui().income3HoursReward->text, "3.3<size=90%>K</size>" + MONEY);
    EXPECT_TRUE(Ui().income3Hours->interactable());

    Player::SetCrystals(BigInteger(49));
    EXPECT_FALSE(Ui().income3Hours->interactable());
    Player::AddCrystals(BigInteger(1));
    EXPECT_TRUE(Ui().income3Hours->interactable());
    Tap(Ui().income3Hours->object());
    EXPECT_EQ(Player::crystals(), BigInteger(0));
    EXPECT_EQ(Player::money(), CrystalsPanel::Instance().income3Hours());
    EXPECT_FALSE(Ui().income3Hours->interactable());
    EXPECT_TRUE(Open());
    EXPECT_EQ(Count(analytics.events(), "Income 3h was bought"), 1);
}

// A game whose free crystals come due three seconds after it starts.
class CrystalsDueSoonTest : public CrystalsPanelTest {
protected:
    CrystalsDueSoonTest()
        : CrystalsPanelTest(testing::GameHarness::Entries({
              {"savedAt", "12/23/2026 08:59:00"},
              {"crystalsPanel", R"({"freeCrystalsWaitEndTime":"2026-12-23T09:00:03Z"})"},
          })) {}
};

TEST_F(CrystalsDueSoonTest, WhenTheWaitEndsTheTopBarPulses) {
    EXPECT_FALSE(Pulsing());
    game.Advance(4.5);
    EXPECT_TRUE(Pulsing());
}

TEST_F(CrystalsDueSoonTest, WhenTheWaitEndsWithThePanelOpenItShowsTheClaimAndNothingPulses) {
    TapPlus();
    EXPECT_EQ(FreeCrystalsText(), "Wait time:\n3s");
    EXPECT_TRUE(AdRowShown());
    game.Advance(6);
    EXPECT_EQ(FreeCrystalsText(), "Claim");
    EXPECT_TRUE(Ui().freeCrystals->interactable());
    EXPECT_FALSE(AdRowShown());
    EXPECT_FALSE(Pulsing());
    Tap(Ui().freeCrystals->object());
    EXPECT_EQ(Player::crystals(), BigInteger(50));
}

}  // namespace
}  // namespace game
