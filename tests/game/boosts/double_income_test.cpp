#include "game/boosts/double_income.h"
#include "game/boosts/double_income_display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/foundation/big_integer.h"
#include "game/persistence/double_income_data.h"
#include "game/persistence/player.h"
#include "game/ui/panel_manager.h"
#include "game/ui/testing.h"
#include "game/ui/top_bar.h"
#include "support/analytics_recorder.h"
#include "support/fake_ad_network.h"
#include "support/game_harness.h"
#include "support/ui_taps.h"

namespace game {
namespace {

using namespace std::chrono_literals;

const std::string MONEY = "<sprite name=\"Money\">";
const DateTime NOON = *DateTime::ParseIso("2026-12-23T12:00:00Z");

// The multiplier is 1 plus the covered share of the absence. Ended two hours ago in an absence of
// three, one hour of three was covered: 1 + 3600 / 10800. The share stays between 0 and 1 for ends
// outside the absence, and an absence of zero gives 1 instead of a division by zero.
TEST(DoubleIncomeOfflineMultiplierTest, DoublesThePartOfTheAbsenceThatDoubleIncomeCovered) {
    struct Case {
        const char* what;
        DateTime endTime;
        int32_t offlineTime;
        float multiplier;
    };
    for (const Case& c : {
             Case{"never on", DateTime::MIN_VALUE, 7200, 1},
             Case{"on throughout", NOON.AddSeconds(1), 7200, 2},
             Case{"ends right now", NOON, 7200, 2},
             Case{"ended an hour ago, two hours away", NOON.AddSeconds(-3600), 7200, 1.5f},
             Case{"ended two hours ago, three hours away", NOON.AddHours(-2), 10800, 1 + 1.0f / 3},
             Case{"ended as the absence began", NOON.AddSeconds(-7200), 7200, 1},
             Case{"ended before the absence", NOON.AddHours(-5), 7200, 1},
             // Rounded to whole seconds, halves to even: 0.5 s is 0 s, so all of it was covered.
             Case{"ended half a second ago", NOON.AddSeconds(-0.5), 100, 2},
             Case{"no absence", NOON.AddSeconds(-10), 0, 1},
         }) {
        EXPECT_FLOAT_EQ(DoubleIncome::OfflineMultiplier(c.endTime, NOON, c.offlineTime), c.multiplier)
            << c.what;
    }
}

class DoubleIncomeTest : public ::testing::Test {
protected:
    explicit DoubleIncomeTest(engine::MemoryPreferences::Table stored = {}) : game(std::move(stored)) {}

    void SetUp() override { Boot(); }
    // Settings outlive a test's game, so shorter times set by one test would otherwise reach the
    // next.
    void TearDown() override { engine::Settings::Clear(); }
    void Boot() {
        // Installed before each boot; the pointer is replaced here, so after a restart the tests
        // drive the new network and not the old one.
        network = testing::FakeAdNetwork::Install();
        game.Boot();
    }
    void CrashAndRestart() {
        game.Relaunch();
        Boot();
    }

    static DoubleIncome& Manager() { return DoubleIncome::Instance(); }
    static std::string TimeLeft() { return Manager().display->timeLeft->text; }
    static std::string Multiplier() { return Manager().display->incomeMultiplier->text; }
    static float Bar() { return Manager().display->timeLeftSlider->value(); }
    static bool ButtonShown() { return Manager().display->watchAd->object().activeInHierarchy(); }
    static double HoursLeft() {
        return (Player::doubleIncomeData().endTime - Player::DateTimeUtcNow()).TotalSeconds() / 3600;
    }

    // The player taps the watch-ad button and sees the ad to its end.
    void WatchAd() {
        ASSERT_TRUE(ButtonShown());
        ASSERT_TRUE(Manager().display->watchAd->interactable()) << "an ad is loaded";
        testing::Tap(testing::ScreenCentreOf(Manager().display->watchAd->object()),
                     [this] { game.Frames(1); });
        ASSERT_TRUE(network->IsShowing());
        network->WatchToTheEnd();
        game.Frames(2);
    }

    testing::GameHarness game;
    testing::FakeAdNetwork* network = nullptr;
};

// The bar's full length is twelve hours, so one ad fills 4/12 and two fill 8/12. An ad is offered
// below eight hours left, which is why a third one can reach twelve but none can go beyond.
TEST_F(DoubleIncomeTest, EachAdBanksFourHoursAndTheOfferEndsAtEightHoursLeft) {
    EXPECT_EQ(Manager().GetMultiplier(), 1);
    EXPECT_EQ(Manager().MultiplyOfflineIncome(BigInteger(1001), 3600), BigInteger(1001));
    EXPECT_EQ(Multiplier(), MONEY + " x1");
    EXPECT_EQ(TimeLeft(), "");

    testing::AnalyticsRecorder analytics;
    WatchAd();
    EXPECT_EQ(Manager().GetMultiplier(), 2);
    EXPECT_EQ(Multiplier(), MONEY + " x2");
    EXPECT_EQ(TimeLeft(), "4h");
    EXPECT_NEAR(Bar(), 1.0f / 3, 1e-4);
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(analytics.events(), std::vector<std::string>{"Ad was seeen: Double Income"});
    // The hour away came before the ad, yet it is doubled in full: what counts is that the end
    // time has not been reached.
    EXPECT_EQ(Manager().MultiplyOfflineIncome(BigInteger(1001), 3600), BigInteger(2002));

    // The second ad comes a moment after the first: just under eight hours, still offered.
    WatchAd();
    EXPECT_NEAR(HoursLeft(), 8, 1e-3);
    EXPECT_LT(HoursLeft(), 8);
    EXPECT_NEAR(Bar(), 2.0f / 3, 1e-4);
    EXPECT_TRUE(ButtonShown());
    WatchAd();
    EXPECT_NEAR(HoursLeft(), 12, 1e-3);
    EXPECT_EQ(TimeLeft(), "12h");
    EXPECT_NEAR(Bar(), 1, 1e-4);
    EXPECT_FALSE(ButtonShown());

    // The display refreshes once a minute; the offer comes back with the first refresh that finds
    // less than eight hours left.
    engine::Clock::Advance(4h - 2min);
    // The jump leaves about 8h2m and this minute 8h1m, still too much for the offer; the two
    // minutes after it cross eight hours.
    game.Advance(60);
    EXPECT_EQ(TimeLeft(), "8h1m");
    EXPECT_FALSE(ButtonShown());
    game.Advance(120);
    EXPECT_EQ(TimeLeft(), "7h59m");
    EXPECT_TRUE(ButtonShown());
}

TEST_F(DoubleIncomeTest, AnAdAfterTheEndStartsAFreshFourHoursAndTheDisplayFollowsTheEnd) {
    WatchAd();
    engine::Clock::Advance(5h);  // the game left alone in the background
    EXPECT_EQ(Manager().GetMultiplier(), 1) << "off the moment it ends";
    // The multiplier is already 1 without a frame, but the display needs its next refresh, at most
    // a minute off.
    game.Advance(61);
    EXPECT_EQ(Multiplier(), MONEY + " x1");
    EXPECT_EQ(TimeLeft(), "");
    EXPECT_EQ(Bar(), 0);
    EXPECT_TRUE(ButtonShown());
    // It ended an hour ago (and a minute): the ad counts from now, not from the old end.
    WatchAd();
    EXPECT_NEAR(HoursLeft(), 4, 1e-3);
    EXPECT_EQ(Multiplier(), MONEY + " x2");
}

TEST_F(DoubleIncomeTest, WithShorterTimesAnAdAddsTwoMinutes) {
    // Set before the ad, whose length is then two minutes instead of four hours.
    engine::Settings::Set(Testing::SHORTER_TIME_SETTING, "true");
    WatchAd();
    EXPECT_NEAR(HoursLeft() * 60, 2, 1e-3);
    EXPECT_EQ(TimeLeft(), "2m");
    game.Advance(121);
    EXPECT_EQ(Manager().GetMultiplier(), 1);
    // Gives the display a whole minute more to reach its refresh after the end.
    game.Advance(60);
    EXPECT_EQ(Multiplier(), MONEY + " x1");
}

TEST_F(DoubleIncomeTest, TheBankedHoursSurviveAnEndRightAfterTheAdAndRunOnWhileClosed) {
    WatchAd();
    // Ended before the store's timed commit could run.
    CrashAndRestart();
    EXPECT_EQ(Manager().GetMultiplier(), 2);
    engine::Clock::Advance(1h);
    // Four hours less the one that passed leave 3h, a quarter of the bar's twelve.
    CrashAndRestart();
    game.Frames(1);
    EXPECT_EQ(TimeLeft(), "3h");
    EXPECT_EQ(Multiplier(), MONEY + " x2");
    EXPECT_NEAR(Bar(), 0.25f, 1e-3);
}

TEST_F(DoubleIncomeTest, AClockSetBackNeverBanksMoreThanTwelveHours) {
    WatchAd();
    WatchAd();
    // Eight hours banked would become 18 with the clock ten hours back; they are cut to 12 before
    // a single frame has run.
    engine::Clock::Advance(-10h);
    EXPECT_EQ(Manager().GetMultiplier(), 2);
    EXPECT_NEAR(HoursLeft(), 12, 1e-3);
    game.Advance(60);
    EXPECT_EQ(TimeLeft(), "11h59m");
    EXPECT_LE(Bar(), 1);
    // Pulled back in the store too.
    CrashAndRestart();
    // One minute was played since the cut. The tolerance is 36 s, so an uncut end time would fail
    // by hours.
    EXPECT_NEAR(HoursLeft(), 12 - 60.0 / 3600, 1e-2);
}

TEST_F(DoubleIncomeTest, AnAdClosedEarlyBanksNothing) {
    testing::Tap(testing::ScreenCentreOf(Manager().display->watchAd->object()), [this] { game.Frames(1); });
    ASSERT_TRUE(network->IsShowing());
    network->Close();
    game.Frames(2);
    EXPECT_EQ(Player::doubleIncomeData().endTime, DateTime::MIN_VALUE);
    EXPECT_EQ(Manager().GetMultiplier(), 1);
}

// A game played before with one drill in the first tunnel, whose rate counts double income.
class DoubleIncomeWithADrillTest : public DoubleIncomeTest {
protected:
    DoubleIncomeWithADrillTest()
        : DoubleIncomeTest(testing::GameHarness::Entries(
              {{"savedAt", "12/23/2026 08:59:00"},
               {"tunnels", R"({"tunnels":[{"state":0,"unlockingStartedAt":"0001-01-01T00:00:00",)"
                           R"("worker":{"powerLevel":0,"speedLevel":0}}]})"}})) {}
    void SetUp() override {
        DoubleIncomeTest::SetUp();
        // The stored game was saved a minute before the harness's 09:00 start, which counts as
        // time away. The panel offering income for it is closed before the test taps the screen.
        PanelManager::Instance().TryToClosePanel(Panel::OfflineIncome);
    }
    static std::string Rate() { return TopBar::Instance().moneyProfitRate->text; }
    static std::string TunnelRate() {
        return Player::tunnelsData().tunnels[0].incomeOfMoneyPerSecond.ToString();
    }
};

TEST_F(DoubleIncomeWithADrillTest, TheProfitRateAndTheTunnelsOutOfViewCountItFromItsStartToItsEnd) {
    engine::Settings::Set(Testing::SHORTER_TIME_SETTING, "true");
    const std::string single = Rate();
    WatchAd();
    // Exactly twice the 0.3076 below, so the rate is doubled after being cut to four decimals: 8
    // coins every 26 s are 0.30769, and 16 would give 0.6153.
    EXPECT_EQ(TunnelRate(), "0.6152");
    EXPECT_NE(Rate(), single);
    // Over at two minutes, and seen at once, not at the display's next minute.
    game.Advance(120.5);
    EXPECT_EQ(Manager().GetMultiplier(), 1);
    EXPECT_EQ(TunnelRate(), "0.3076");
    EXPECT_EQ(Rate(), single);
    EXPECT_EQ(Multiplier(), MONEY + " x1");
}

}  // namespace
}  // namespace game
