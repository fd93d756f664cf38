#include "game/ui/worker_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/displayed_amount.h"
#include "game/persistence/player.h"
#include "game/ui/panel_manager.h"
#include "mine_fixture.h"
#include "support/analytics_recorder.h"
#include "support/ui_taps.h"

namespace game {
namespace {

// A game saved a minute before the harness' clock whose open tunnels have drills at the given
// (speed, power) levels, with a locked tunnel below them.
std::map<std::string, std::string> Drills(const std::vector<std::pair<int, int>>& levels) {
    nlohmann::json tunnels = nlohmann::json::array();
    for (const auto& [speed, power] : levels) {
        tunnels.push_back({{"state", 0},
                           {"unlockingStartedAt", "0001-01-01T00:00:00"},
                           {"worker", {{"powerLevel", power}, {"speedLevel", speed}}}});
    }
    tunnels.push_back({{"state", 2}, {"unlockingStartedAt", "0001-01-01T00:00:00"}, {"worker", nullptr}});
    return {{"savedAt", "12/23/2026 08:59:00"}, {"tunnels", nlohmann::json{{"tunnels", tunnels}}.dump()}};
}

std::string Price(int64_t amount) {
    return DisplayedAmount::Get(BigInteger(amount)) + " <sprite name=\"Money\">";
}

class WorkerPanelTest : public testing::MineTest {
protected:
    static WorkerPanelUI& Ui() {
        WorkerPanelUI* ui = WorkerPanel::Instance().workerPanel.Get();
        if (!ui) throw std::logic_error("the worker panel is not open");
        return *ui;
    }
    static bool IsOpen() { return PanelManager::Instance().IsPanelVisible(Panel::Worker); }
    static const WorkerData& Levels(int tunnel) {
        return *Player::tunnelsData().tunnels[static_cast<size_t>(tunnel - 1)].worker;
    }
    // Taps the tunnel's worker button and lets the panel slide into place.
    void Open(int tunnel) {
        Tap("Tunnel " + std::to_string(tunnel) + "/Unlocked/Worker button");
        game->Advance(0.5);
        ASSERT_TRUE(IsOpen());
    }
    // A tap on the screen's corner, where only the backdrop lies while a panel is open.
    void TapCorner() {
        engine::Input::PressPointer(1, {2, 2});
        game->Frames(1);
        engine::Input::ReleasePointer(1, {2, 2});
        game->Frames(1);
    }
    // Whatever happened, a worker panel on screen always has its record, and the other way round.
    static void ExpectOnScreenExactlyWhenRecorded() {
        const size_t shown = engine::Runtime::FindObjectsOfType<WorkerPanelUI>().size();
        EXPECT_EQ(shown, IsOpen() ? 1u : 0u);
    }
};

TEST_F(WorkerPanelTest, RowsShowTheDrillsTimesGainsAndPrices) {
    struct Case {
        int tunnel;
        const char *speed, *speedGain;
        int64_t speedPrice;
        const char *power, *powerGain;
        int64_t powerPrice;
    };
    Boot(540, 960, Drills({{0, 0}, {9, 9}, {0, 0}, {0, 0}}));
    for (const Case& c : {Case{1, "10.0s", "-0.5s", 25, "16.0s", "-0.8s", 35},
                          // 0.54999995 of the level-0 times, shown with one decimal
                          Case{2, "5.5s", "-0.5s", 50 << 9, "8.8s", "-0.8s", 70 << 9},
                          Case{4, "10.0s", "-0.5s", 200, "40.0s", "-2.0s", 280}}) {
        SCOPED_TRACE(c.tunnel);
        Tap("Tunnel " + std::to_string(c.tunnel) + "/Unlocked/Worker button");
        game->Frames(1);
        // It slides in from the left.
        EXPECT_LT(engine::RectOf(Ui().object()).anchoredPosition().x, -600);
        game->Advance(0.5);
        EXPECT_FLOAT_EQ(engine::RectOf(Ui().object()).anchoredPosition().x, 0);
        EXPECT_EQ(Ui().floor->text, "Floor " + std::to_string(c.tunnel));
        EXPECT_EQ(Ui().currentSpeed->text, c.speed);
        EXPECT_EQ(Ui().speedAdded->text, c.speedGain);
        EXPECT_EQ(Ui().upgradeSpeedButtonText->text, Price(c.speedPrice));
        EXPECT_EQ(Ui().currentPower->text, c.power);
        EXPECT_EQ(Ui().powerAdded->text, c.powerGain);
        EXPECT_EQ(Ui().upgradePowerButtonText->text, Price(c.powerPrice));

        TapCorner();
        EXPECT_FALSE(IsOpen()) << "a tap on the backdrop closes the panel";
        ExpectOnScreenExactlyWhenRecorded();
    }
}

TEST_F(WorkerPanelTest, TheDeepestTunnelsFiguresStayInsideTheirPlates) {
    // Tunnel 754, the deepest the level gate opens: a day and a half of drilling, and prices of
    // 136 to 140 digits, in both notations.
    const BigInteger speedPrice = WorkerStatistics::GetUpgradePrice(WorkerUpgradeType::Speed, 13, 754);
    const BigInteger powerPrice = WorkerStatistics::GetUpgradePrice(WorkerUpgradeType::Power, 13, 754);
    Boot(540, 960, Drills({{0, 0}}));
    for (const NumberNotation notation : {NumberNotation::Letters, NumberNotation::Scientific}) {
        DisplayedAmount::SetNotation(notation);
        WorkerPanel::Instance().ShowPanel(false, 754, {false, speedPrice, 3.5f, 0.5f, [] {}},
                                          {false, powerPrice, 257040.0f, 12852.0f, [] {}});
        game->Frames(1);
        ASSERT_EQ(Ui().currentPower->text, "257040.0s");
        for (const engine::Text* text :
             {Ui().currentSpeed.Get(), Ui().speedAdded.Get(), Ui().upgradeSpeedButtonText.Get(),
              Ui().currentPower.Get(), Ui().powerAdded.Get(), Ui().upgradePowerButtonText.Get()}) {
            EXPECT_LE(text->FittedSize().x, engine::RectOf(text->object()).rect().width)
                << text->text << " in notation " << static_cast<int>(notation);
        }
        TapCorner();
        ASSERT_FALSE(IsOpen());
    }
    DisplayedAmount::SetNotation(NumberNotation::Letters);
}

TEST_F(WorkerPanelTest, APurchasePaysSavesTheLevelAndRefreshesBothRowsWhileButtonsFollowTheMoney) {
    Boot(540, 960, Drills({{0, 0}}));
    Player::SetMoney(BigInteger(100));
    Open(1);
    Tap(Ui().upgradeSpeedButton->object());
    EXPECT_EQ(Player::money().ToString(), "75");
    EXPECT_EQ(Levels(1).speedLevel, 1);
    EXPECT_EQ(nlohmann::json::parse(StoredTunnels())["tunnels"][0]["worker"]["speedLevel"], 1);
    EXPECT_EQ(Ui().currentSpeed->text, "9.5s");
    EXPECT_EQ(Ui().upgradeSpeedButtonText->text, Price(50));
    EXPECT_EQ(Ui().currentPower->text, "16.0s");

    Tap(Ui().upgradePowerButton->object());
    EXPECT_EQ(Player::money().ToString(), "40");
    EXPECT_EQ(Levels(1).powerLevel, 1);
    EXPECT_EQ(Ui().currentPower->text, "15.2s");
    EXPECT_EQ(Ui().powerAdded->text, "-0.8s");
    EXPECT_EQ(Ui().upgradePowerButtonText->text, Price(70));
    EXPECT_EQ(Ui().currentSpeed->text, "9.5s");
    EXPECT_TRUE(IsOpen());

    // Neither 50 nor 70 is affordable with 40; money earned meanwhile enables what it pays for,
    // a price equal to the money included.
    EXPECT_FALSE(Ui().upgradeSpeedButton->interactable());
    EXPECT_FALSE(Ui().upgradePowerButton->interactable());
    Player::AddMoney(BigInteger(10));
    EXPECT_TRUE(Ui().upgradeSpeedButton->interactable());
    EXPECT_FALSE(Ui().upgradePowerButton->interactable());
    Player::SubtractMoney(BigInteger(1));
    EXPECT_FALSE(Ui().upgradeSpeedButton->interactable());
}

TEST_F(WorkerPanelTest, AtTheTopLevelARowShowsMaxAndSellsNothingMore) {
    testing::AnalyticsRecorder analytics;
    Boot(540, 960, Drills({{13, 14}}));
    Player::SetMoney(BigInteger(10'000'000));
    Open(1);
    EXPECT_EQ(Ui().upgradePowerButtonText->text, "MAX");
    EXPECT_EQ(Ui().powerAdded->text, "");
    EXPECT_EQ(Ui().currentPower->text, "4.8s");
    EXPECT_FALSE(Ui().upgradePowerButton->interactable());
    EXPECT_EQ(Ui().upgradeSpeedButtonText->text, Price(25 << 13));

    Tap(Ui().upgradeSpeedButton->object());
    EXPECT_EQ(Levels(1).speedLevel, 14);
    EXPECT_EQ(Ui().upgradeSpeedButtonText->text, "MAX");
    EXPECT_EQ(Ui().speedAdded->text, "");
    EXPECT_EQ(Ui().currentSpeed->text, "3.0s");
    EXPECT_EQ(std::count(analytics.events().begin(), analytics.events().end(),
                         "All upgrades were bought for worker:1"),
              1);

    // No change of money makes a finished row pressable again, and a click still on its way sells
    // no level past the top.
    Player::AddMoney(BigInteger(5));
    EXPECT_FALSE(Ui().upgradeSpeedButton->interactable());
    EXPECT_FALSE(Ui().upgradePowerButton->interactable());
    const std::string money = Player::money().ToString();
    Ui().upgradeSpeedButton->onClick.Invoke();
    Ui().upgradePowerButton->onClick.Invoke();
    EXPECT_EQ(Player::money().ToString(), money);
    EXPECT_EQ(Levels(1).speedLevel, 14);
    EXPECT_EQ(Levels(1).powerLevel, 14);
}

TEST_F(WorkerPanelTest, ARowReachingTheTopLevelBehindTheOpenPanelsBackSellsNothing) {
    Boot(540, 960, Drills({{0, 0}}));
    Player::SetMoney(BigInteger(10'000'000));
    Open(1);
    Mine().tunnels[0]->UpgradeWorkerToMaxLevel();  // the test operation refreshes no panel
    const std::string money = Player::money().ToString();
    Tap(Ui().upgradeSpeedButton->object());
    EXPECT_EQ(Player::money().ToString(), money);
    EXPECT_EQ(Levels(1).speedLevel, 14);
    EXPECT_EQ(Ui().upgradeSpeedButtonText->text, "MAX") << "the stale row is brought up to date";
}

TEST_F(WorkerPanelTest, RepeatedTapsBuyOneLevelAndOpenOnePanel) {
    Boot(540, 960, Drills({{0, 0}}));
    Player::SetMoney(BigInteger(1000));
    engine::Button* workerButton = ButtonAt("Tunnel 1/Unlocked/Worker button");
    const engine::Vector2 buyAtRest = [&] {
        Open(1);
        const engine::Vector2 at = testing::ScreenCentreOf(Ui().upgradeSpeedButton->object());
        TapCorner();
        return at;
    }();

    // Two clicks of the worker button in one frame open one panel and log nothing.
    workerButton->onClick.Invoke();
    workerButton->onClick.Invoke();
    EXPECT_EQ(game->log().Count(engine::LogLevel::Error), 0u);
    ExpectOnScreenExactlyWhenRecorded();
    // A tap where the buy button will rest, while the panel still slides in from the left, lands
    // on the backdrop.
    game->Frames(2);
    engine::Input::PressPointer(1, buyAtRest);
    game->Frames(1);
    engine::Input::ReleasePointer(1, buyAtRest);
    game->Frames(1);
    EXPECT_EQ(Player::money().ToString(), "1000");
    EXPECT_FALSE(IsOpen());
    ExpectOnScreenExactlyWhenRecorded();

    // Two clicks of a buy button in one frame buy one level; a click reaching the closed panel's
    // button buys nothing.
    Open(1);
    engine::Button* buy = Ui().upgradeSpeedButton.Get();
    buy->onClick.Invoke();
    buy->onClick.Invoke();
    EXPECT_EQ(Levels(1).speedLevel, 1);
    EXPECT_EQ(Player::money().ToString(), "975");
    game->Frames(1);
    PanelManager::Instance().TryToClosePanel(Panel::Worker);
    ASSERT_FALSE(engine::Ref<engine::Button>(buy));
    buy->onClick.Invoke();  // destroyed, and freed at the end of the frame
    EXPECT_EQ(Levels(1).speedLevel, 1);
    EXPECT_EQ(Player::money().ToString(), "975");

    // A second tap on the worker button while the panel is open lands on the backdrop.
    Open(1);
    Tap("Tunnel 1/Unlocked/Worker button");
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(game->log().Count(engine::LogLevel::Error), 0u);
    ExpectOnScreenExactlyWhenRecorded();
}

}  // namespace
}  // namespace game
