#include "game/boosts/offline_income.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boosts/experience.h"
#include "game/foundation/big_integer.h"
#include "game/persistence/player.h"
#include "game/persistence/save_game.h"
#include "game/services/ads.h"
#include "game/ui/offline_income_panel_ui.h"
#include "game/ui/panel_manager.h"
#include "support/analytics_recorder.h"
#include "support/fake_ad_network.h"
#include "support/game_harness.h"

namespace game {

namespace {

using namespace std::chrono_literals;
using testing::GameHarness;

const std::string MONEY = " <sprite name=\"Money\">";
// The first tunnel's drill at its first levels, the only one: it breaks eight blocks of 1 coin and
// 1 experience every 26 seconds, so an hour earns 138 passages and 0.46 of one, 1107 of each.
const std::string ONE_DRILL = R"({"tunnels":[{"state":0,"unlockingStartedAt":"0001-01-01T00:00:00",)"
                              R"("worker":{"powerLevel":0,"speedLevel":0}},)"
                              R"({"state":2,"unlockingStartedAt":"0001-01-01T00:00:00","worker":null}]})";
constexpr int64_t HOUR_ESTIMATE = 1107;

std::string Digits(const BigInteger& amount) {
    return amount.ToString();
}
std::string Digits(int64_t amount) {
    return std::to_string(amount);
}

// A game with the one drill, last committed at `savedAt` (the harness's clock stands at 09:00),
// and any other stored records.
engine::MemoryPreferences::Table StoredGame(const char* savedAt,
                                            std::map<std::string, std::string> more = {}) {
    more["savedAt"] = std::string("12/23/2026 ") + savedAt;
    more["tunnels"] = ONE_DRILL;
    return GameHarness::Entries(more);
}

class OfflineIncomeTest : public ::testing::Test {
protected:
    void Boot(engine::MemoryPreferences::Table stored) {
        game.reset();  // the old game ends before the new one starts
        game = std::make_unique<GameHarness>(std::move(stored));
        Start();
    }
    void Start() {
        network = testing::FakeAdNetwork::Install();
        game->Boot();
    }
    // An hour away with the drill, at a level whose bar has room for the hour's experience.
    void BootAfterAnHour() {
        Boot(StoredGame("08:00:00"));
        Player::SetLevel(7);
        Experience::Instance().OnStart();
        Player::SetExperience(BigInteger(1600));
    }

    static OfflineIncome& Offline() { return OfflineIncome::Instance(); }
    static bool Open() { return PanelManager::Instance().IsPanelVisible(Panel::OfflineIncome); }
    static OfflineIncomePanelUI& Ui() {
        for (const PanelContainer& record : PanelManager::Instance().instantiatedPanels()) {
            if (record.type == Panel::OfflineIncome && record.panelObjectsContainer.panel)
                return *record.panelObjectsContainer.panel->GetComponent<OfflineIncomePanelUI>();
        }
        throw std::logic_error("the offline-income panel is not open");
    }
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button->object().activeInHierarchy();
    }
    // The game sent to the background for `away` and brought back.
    void Away(std::chrono::milliseconds away) {
        engine::Runtime::DispatchApplicationPause(true);
        engine::Clock::Advance(away);
        engine::Runtime::DispatchApplicationPause(false);
        game->Frames(1);
    }

    std::unique_ptr<GameHarness> game;
    testing::FakeAdNetwork* network = nullptr;
};

TEST_F(OfflineIncomeTest, AStartAfterAnHourOffersHalfTheMoneyAndTakingPaysItWithTheExperienceOnce) {
    BootAfterAnHour();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Digits(Offline().income().money), Digits(HOUR_ESTIMATE));
    EXPECT_EQ(Digits(Offline().income().experience), Digits(HOUR_ESTIMATE));
    EXPECT_EQ(Ui().offlineTime->text, "1h");
    EXPECT_EQ(Ui().income->text, "553" + MONEY);
    EXPECT_TRUE(Shown(Ui().take));
    EXPECT_TRUE(Shown(Ui().doubleIt));
    EXPECT_FALSE(Shown(Ui().close));
    EXPECT_FALSE(PanelManager::Instance().GetCloseButton(Panel::OfflineIncome).object().activeSelf());

    const BigInteger money = Player::money();
    engine::Button& take = *Ui().take;
    take.onClick.Invoke();
    take.onClick.Invoke();  // a second tap in the same frame
    EXPECT_EQ(Digits(Player::money() - money), Digits(553));
    EXPECT_EQ(Digits(Player::experience()), Digits(1600 + HOUR_ESTIMATE));
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Offline().Take(false, {}));
    EXPECT_EQ(Digits(Player::money() - money), Digits(553));
}

TEST_F(OfflineIncomeTest,
       TheAdPaysTwiceTheOfferOnceAndAnAdClosedEarlyLeavesThePanelWithoutAddingExperienceAgain) {
    BootAfterAnHour();
    testing::AnalyticsRecorder analytics;
    const BigInteger money = Player::money();
    Ui().doubleIt->onClick.Invoke();
    ASSERT_TRUE(network->IsShowing());
    // The experience comes with the tap; the money waits for the ad.
    EXPECT_EQ(Digits(Player::experience()), Digits(1600 + HOUR_ESTIMATE));
    network->Close();
    EXPECT_TRUE(Open());
    EXPECT_EQ(Digits(Player::money()), Digits(money));

    game->Advance(1.1);  // the next ad is announced, while the drill mines on
    ASSERT_TRUE(Ui().doubleIt->interactable());
    const BigInteger experience = Player::experience();
    const BigInteger beforeReward = Player::money();
    Ui().doubleIt->onClick.Invoke();
    EXPECT_EQ(Digits(Player::experience()), Digits(experience)) << "the second tap adds none";
    network->WatchToTheEnd();
    EXPECT_EQ(Digits(Player::money() - beforeReward), Digits(1106));
    EXPECT_FALSE(Open());
    EXPECT_EQ(
        std::count(analytics.events().begin(), analytics.events().end(), "Ad was seeen: Offline Income"), 1);

    // Ended right after the reward: kept once, and the hour is not offered again.
    const BigInteger kept = Player::money();
    game->Relaunch();
    Start();
    EXPECT_EQ(Digits(Player::money()), Digits(kept));
    EXPECT_EQ(Digits(Player::experience()), Digits(1600 + HOUR_ESTIMATE));
    EXPECT_EQ(Digits(Offline().income().money), "0");
}

TEST_F(OfflineIncomeTest, TakingWithoutTheAdIsKeptByAGameEndedRightAfterIt) {
    BootAfterAnHour();
    Ui().take->onClick.Invoke();
    const BigInteger kept = Player::money();
    game->Relaunch();
    Start();
    EXPECT_EQ(Digits(Player::money()), Digits(kept));
    EXPECT_EQ(Digits(Player::experience()), Digits(1600 + HOUR_ESTIMATE));
    EXPECT_EQ(Digits(Offline().income().money), "0") << "the hour is offered once";
}

TEST_F(OfflineIncomeTest, DoubleIncomeDuringTheAbsenceRaisesTheOffer) {
    struct Case {
        const char* what;
        const char* endTime;
        int64_t offer;
    };
    for (const Case& c : {Case{"on throughout", "2026-12-23T12:00:00Z", HOUR_ESTIMATE},
                          Case{"ended half an hour ago", "2026-12-23T08:30:00Z", HOUR_ESTIMATE * 3 / 2 / 2},
                          Case{"ended before the absence", "2026-12-23T07:00:00Z", HOUR_ESTIMATE / 2}}) {
        Boot(StoredGame("08:00:00", {{"doubleIncome", std::string(R"({"endTime":")") + c.endTime + "\"}"}}));
        EXPECT_EQ(Digits(Offline().money()), Digits(c.offer)) << c.what;
    }
}

TEST_F(OfflineIncomeTest, AnEstimateOfOneCoinOffersOnlyTheCloseButtonWhichGrantsNothing) {
    Boot(StoredGame("08:59:56"));
    EXPECT_EQ(Digits(Offline().income().money), Digits(1));
    ASSERT_TRUE(Open());
    EXPECT_EQ(Ui().income->text, "0" + MONEY);
    EXPECT_EQ(Ui().offlineTime->text, "4s");
    EXPECT_FALSE(Shown(Ui().take));
    EXPECT_FALSE(Shown(Ui().doubleIt));
    ASSERT_TRUE(Shown(Ui().close));
    const BigInteger money = Player::money();
    const BigInteger experience = Player::experience();
    Ui().close->onClick.Invoke();
    EXPECT_FALSE(Open());
    EXPECT_EQ(Digits(Player::money()), Digits(money));
    EXPECT_EQ(Digits(Player::experience()), Digits(experience));
}

TEST_F(OfflineIncomeTest, AReturnFromTheBackgroundOffersTimesOverTenSecondsButNotAfterAnAd) {
    Boot(StoredGame("08:59:59"));
    PanelManager::Instance().TryToClosePanel(Panel::OfflineIncome);

    Away(8s);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Offline().pauseTime(), 0);
    Away(10s);
    EXPECT_FALSE(Open());

    Away(11s);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Offline().pauseTime(), 11);
    EXPECT_EQ(Ui().offlineTime->text, "11s");
    // 11 s are 0.42 of a passage: 3 coins, of which 1 is offered.
    EXPECT_EQ(Digits(Offline().income().money), Digits(3));
    EXPECT_EQ(Ui().income->text, "1" + MONEY);
    // Away again while the offer is on screen: it stays as it was.
    Away(1h);
    EXPECT_EQ(Ui().offlineTime->text, "11s");
    Ui().take->onClick.Invoke();

    // An ad on screen is no absence, however long it lasts, nor is the minute after it.
    game->Advance(1.1);
    ASSERT_TRUE(Ads::Instance().IsAdAvailable());
    Ads::Instance().ShowAd([] {}, true);
    Away(2min);
    EXPECT_FALSE(Open());
    network->WatchToTheEnd();
    Away(30s);
    EXPECT_FALSE(Open());
    game->Advance(31);
    Away(30s);
    EXPECT_TRUE(Open());
}

TEST_F(OfflineIncomeTest, AClockSetBackNeverOffersANegativeTime) {
    // Last committed at 10:00 while the clock now says 09:00: it was set back since, and the
    // start counts no time away at all.
    Boot(StoredGame("10:00:00"));
    EXPECT_FALSE(Open());

    engine::Runtime::DispatchApplicationPause(true);
    engine::Clock::Advance(-1h);
    engine::Runtime::DispatchApplicationPause(false);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Offline().pauseTime(), 0);
}

}  // namespace
}  // namespace game
