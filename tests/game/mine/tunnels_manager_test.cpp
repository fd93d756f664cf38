#include "game/mine/tunnels_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/world/sprite_renderer.h"
#include "game/boosts/block.h"
#include "game/boosts/power_ups.h"
#include "game/mine/camera_settings.h"
#include "game/mine/income.h"
#include "game/mine/worker.h"
#include "game/persistence/player.h"
#include "game/ui/panel_manager.h"
#include "game/ui/testing.h"
#include "mine_fixture.h"
#include "support/analytics_recorder.h"
#include "support/event_recorder.h"

namespace game {
namespace {

using testing::MineTest;

// Adds the shared way to a fifth tunnel whose wait has begun. Boot must have run before the helper
// is called, and the ad network's settings must be made before that.
class TunnelsManagerTest : public MineTest {
protected:
    // Three more tunnels opened and level 5 reached: the fifth is bought with money, from the
    // first tunnel on which a watched ad can end the wait.
    void BuyTheFifthTunnelWithMoney() {
        // A fresh mine has tunnel 1 open and tunnel 2 locked. Three unlocks open tunnels 2 to 4
        // and leave tunnel 5 as the last, locked one.
        for (int i = 0; i < 3; ++i) Mine().UnlockLastTunnel();
        // Tunnel 4's new ore would take the tap.
        PanelManager::Instance().TryToClosePanel(Panel::Block);
        // The level comes first because it swaps the gate for the buy buttons, and the money next
        // because the button takes a tap only once the price can be paid.
        Player::SetLevel(5);
        Player::SetMoney(1000);
        Tap("Tunnel 5/Locked/Buy with money");
    }
};

// StoredTunnels gives an empty text when the store has no record, and parsing that would throw. A
// null value has size 0 instead, so a size check fails with a plain message.
nlohmann::json Stored(const std::string& text) {
    return text.empty() ? nlohmann::json() : nlohmann::json::parse(text)["tunnels"];
}

// A game last saved a minute before the harness' clock (09:00 on 23 December 2026) whose second
// tunnel began unlocking at `startedAt`.
std::map<std::string, std::string> SecondTunnelUnlockingSince(const char* startedAt) {
    return {{"savedAt", "12/23/2026 08:59:00"},
            {"tunnels", std::string(R"({"tunnels":[{"state":0,"unlockingStartedAt":"0001-01-01T00:00:00",)"
                                    R"("worker":null},{"state":1,"unlockingStartedAt":")") +
                            startedAt + R"(","worker":null}]})"}};
}

TEST_F(TunnelsManagerTest, AFirstLaunchSavesTwoTunnelsWithTheSecondBehindItsLevelGate) {
    Boot();
    // Read straight after booting, with no commit forced, so the first launch must have saved the
    // mine by itself.
    const nlohmann::json stored = Stored(StoredTunnels());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]["state"], 0);
    EXPECT_TRUE(stored[0]["worker"].is_null());
    EXPECT_EQ(stored[1]["state"], 2);

    EXPECT_TRUE(Shown("Tunnel 1/Unlocked"));
    EXPECT_EQ(Mine().tunnels[0]->blocks.size(), 8u);
    for (const auto& block : Mine().tunnels[0]->blocks) EXPECT_EQ(block->unitsOfWorkRequired(), 1);
    EXPECT_EQ(TextAt("Tunnel 1/Unlocked/Worker button/Price"), "25 <sprite name=\"Money\">");
    EXPECT_FALSE(ButtonAt("Tunnel 1/Unlocked/Worker button")->interactable());
    EXPECT_FALSE(Shown("Tunnel 1/Unlocked/Worker"));

    EXPECT_TRUE(Shown("Tunnel 2/Level gate"));
    EXPECT_FALSE(Shown("Tunnel 2/Locked"));
    // The level asked for is the tunnel's own number: 2 here, and 3 for tunnel 3 further down.
    EXPECT_EQ(TextAt("Tunnel 2/Level gate/Required level"), "Need: LVL 2");
    EXPECT_EQ(TextAt("Tunnel 2/Number/Text"), "2");
    EXPECT_FALSE(Shown("Tunnel 2/Unlocked"));
}

TEST_F(TunnelsManagerTest, ALevelUpTurnsTheGateIntoTheBuyButtons) {
    Boot();
    Player::SetLevel(2);
    // No frame runs after SetLevel, so the gate must be swapped within that call.
    EXPECT_TRUE(Shown("Tunnel 2/Locked"));
    // Find gives null only when the object is gone, so this asks for more than Shown would: a gate
    // merely hidden would fail here.
    EXPECT_EQ(Find("Tunnel 2/Level gate"), nullptr);
    EXPECT_EQ(TextAt("Tunnel 2/Locked/Buy with money/Price"), "100 <sprite name=\"Money\">");
    EXPECT_EQ(TextAt("Tunnel 2/Locked/Buy with crystals/Price"), "4 <sprite name=\"Crystals\">");
    EXPECT_FALSE(ButtonAt("Tunnel 2/Locked/Buy with money")->interactable());
    Player::SetMoney(100);
    // Exactly the price is enough: 100 for 100.
    EXPECT_TRUE(ButtonAt("Tunnel 2/Locked/Buy with money")->interactable());
    EXPECT_FALSE(ButtonAt("Tunnel 2/Locked/Buy with crystals")->interactable());
}

TEST_F(TunnelsManagerTest, BuyingWithMoneyCountsDownAndOpensTheTunnelAppendingTheNext) {
    Boot();
    Player::SetLevel(2);
    Player::SetMoney(150);
    const DateTime bought = Player::DateTimeUtcNow();
    testing::AnalyticsRecorder analytics;
    Tap("Tunnel 2/Locked/Buy with money");
    EXPECT_EQ(analytics.events(), std::vector<std::string>{"Tunnel was unlocked with Money"});
    EXPECT_EQ(Player::money(), 50);
    // The event tells the price and the wallet it left.
    const DesignEventValues& paid = analytics.values().at(0);
    EXPECT_EQ(paid.amount, BigInteger(100));
    EXPECT_EQ(paid.currency, CurrencyType::Money);
    EXPECT_EQ(paid.money, BigInteger(50));
    TunnelData& second = Player::tunnelsData().tunnels[1];
    EXPECT_EQ(second.state, TunnelState::UnlockingInProgress);
    EXPECT_LE((second.unlockingStartedAt - bought).TotalSeconds(), 0.05);
    EXPECT_EQ(Stored(StoredTunnels())[1]["state"], 1);
    EXPECT_TRUE(Shown("Tunnel 2/Unlocking"));
    EXPECT_EQ(Find("Tunnel 2/Locked"), nullptr);
    // The countdown starts on the next frame and ticks once a second; the tick that finds the
    // time gone opens the tunnel.
    game->Frames(1);
    EXPECT_FALSE(Shown("Tunnel 2/Unlocking/Watch ad")) << "tunnels 2 to 4 cannot skip the wait";
    EXPECT_EQ(TextAt("Tunnel 2/Unlocking/Time left"), "10s");
    game->Advance(5.1);
    EXPECT_EQ(TextAt("Tunnel 2/Unlocking/Time left"), "5s");
    game->Advance(5);
    EXPECT_EQ(Player::tunnelsData().tunnels[1].state, TunnelState::UnlockingInProgress);
    game->Advance(1);
    ASSERT_EQ(Player::tunnelsData().tunnels.size(), 3u);
    EXPECT_EQ(Player::tunnelsData().tunnels[1].state, TunnelState::Unlocked);
    EXPECT_TRUE(Shown("Tunnel 2/Unlocked"));
    EXPECT_EQ(Find("Tunnel 2/Unlocking"), nullptr);
    EXPECT_EQ(TextAt("Tunnel 3/Level gate/Required level"), "Need: LVL 3");
    const nlohmann::json stored = Stored(StoredTunnels());
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1]["state"], 0);
    EXPECT_EQ(stored[2]["state"], 2);
}

TEST_F(TunnelsManagerTest, BuyingWithCrystalsOpensTheTunnelAtOnce) {
    Boot();
    Player::SetLevel(3);
    Player::SetCrystals(5);
    testing::AnalyticsRecorder analytics;
    Tap("Tunnel 2/Locked/Buy with crystals");
    EXPECT_EQ(analytics.events(),
              (std::vector<std::string>{"Tunnel was unlocked:2", "Tunnel was unlocked with Crystals"}));
    EXPECT_EQ(Player::crystals(), 1);
    EXPECT_FALSE(analytics.values().at(0).amount) << "an unlocking completed costs nothing more";
    EXPECT_EQ(analytics.values().at(1).amount, BigInteger(4));
    EXPECT_EQ(analytics.values().at(1).currency, CurrencyType::Crystals);
    EXPECT_EQ(analytics.values().at(1).crystals, BigInteger(1));
    EXPECT_EQ(Player::tunnelsData().tunnels[1].state, TunnelState::Unlocked);
    EXPECT_TRUE(Shown("Tunnel 2/Unlocked"));
    // The player's level already lets the next one be bought.
    EXPECT_TRUE(Shown("Tunnel 3/Locked"));
    EXPECT_EQ(TextAt("Tunnel 3/Locked/Buy with money/Price"), "150 <sprite name=\"Money\">");
}

TEST_F(TunnelsManagerTest, AnUnlockingThatEndedWhileTheGameWasClosedCompletesRightAfterStart) {
    // The unlocking began 60 seconds before the harness' clock, far longer than the 10 seconds it
    // takes. Loading alone leaves the state as stored; the first frame finishes it.
    Boot(540, 960, SecondTunnelUnlockingSince("2026-12-23T08:59:00Z"));
    EXPECT_EQ(Player::tunnelsData().tunnels[1].state, TunnelState::UnlockingInProgress);
    game->Frames(1);
    ASSERT_EQ(Player::tunnelsData().tunnels.size(), 3u);
    EXPECT_EQ(Player::tunnelsData().tunnels[1].state, TunnelState::Unlocked);
    EXPECT_TRUE(Shown("Tunnel 2/Unlocked"));
}

TEST_F(TunnelsManagerTest, AClockSetBackNeverMakesTheWaitLongerThanTheUnlockingTime) {
    // Started "an hour from now": the clock went back after the purchase.
    Boot(540, 960, SecondTunnelUnlockingSince("2026-12-23T10:00:00Z"));
    game->Frames(1);
    // With a start 3600 seconds ahead, a plain subtraction would leave 3610 seconds to wait. The
    // wait is capped at the full 10.
    EXPECT_EQ(TextAt("Tunnel 2/Unlocking/Time left"), "10s");
    game->Advance(10.5);
    EXPECT_EQ(TextAt("Tunnel 2/Unlocking/Time left"), "0s");
    game->Advance(1.5);
    EXPECT_EQ(Player::tunnelsData().tunnels[1].state, TunnelState::Unlocked);
}

TEST_F(TunnelsManagerTest, FromTheFifthTunnelOnAWatchedAdEndsTheWaitAtTheNextTick) {
    // Both fields are read inside Boot, so they have to be set before it. Holding the answer keeps
    // the ad unloaded until the test releases it, which lets the disabled button be seen first.
    withAdNetwork = true;
    rewardedAnswer = testing::FakeAdNetwork::Answer::Hold;
    Boot();
    BuyTheFifthTunnelWithMoney();
    game->Frames(1);
    EXPECT_EQ(TextAt("Tunnel 5/Unlocking/Time left"), "1m");
    ASSERT_TRUE(Shown("Tunnel 5/Unlocking/Watch ad"));
    EXPECT_FALSE(ButtonAt("Tunnel 5/Unlocking/Watch ad")->interactable()) << "no ad is loaded";

    network->AnswerHeldRewardedLoads(true);
    game->Advance(1.1);
    ASSERT_TRUE(ButtonAt("Tunnel 5/Unlocking/Watch ad")->interactable());
    // Created after the purchase, so the event for buying with money is not in the list compared
    // below.
    testing::AnalyticsRecorder analytics;
    Tap("Tunnel 5/Unlocking/Watch ad");
    ASSERT_TRUE(network->IsShowing());
    network->WatchToTheEnd();
    game->Frames(1);
    EXPECT_TRUE(Player::tunnelsData().tunnels[4].adWasWatched);
    // Little of the one-minute wait has passed, so only the watched ad can open the tunnel within
    // this second.
    game->Advance(1.1);
    EXPECT_EQ(Player::tunnelsData().tunnels[4].state, TunnelState::Unlocked);
    EXPECT_EQ(analytics.events(),
              (std::vector<std::string>{"Ad was seeen: Tunnel", "Tunnel was unlocked:5"}));
}

TEST_F(TunnelsManagerTest, AnAdWatchedForTheWaitOpensTheTunnelEvenIfTheGameEndsBeforeTheNextTick) {
    withAdNetwork = true;
    Boot();
    BuyTheFifthTunnelWithMoney();
    game->Advance(1.1);
    Tap("Tunnel 5/Unlocking/Watch ad");
    ASSERT_TRUE(network->IsShowing());
    // No frame runs between the end of the ad and the relaunch, so the watched ad must already be
    // in the store by then.
    network->WatchToTheEnd();
    // Ended at once, as a crash would, before the countdown's next step and any timed commit.
    game->Relaunch();
    // The harness is booted directly because the fixture's Boot would replace it together with its
    // store. The ad network, which that Boot would have installed, is therefore put in place here.
    network = testing::FakeAdNetwork::Install();
    game->Boot();
    game->Frames(1);
    EXPECT_EQ(Player::tunnelsData().tunnels[4].state, TunnelState::Unlocked);
    EXPECT_EQ(Stored(StoredTunnels())[4]["state"], 0);
}

TEST_F(TunnelsManagerTest, HiringSavesTheDrillBeforeThePriceIsTakenAndTurnsTheButtonIntoTheUpgradeButton) {
    Boot();
    Player::SetMoney(30);
    bool savedFirst = false;
    testing::EventRecorder::ListenToWallet(
        WalletAmount::Money, [&] { savedFirst = !Stored(StoredTunnels())[0]["worker"].is_null(); });
    Tap("Tunnel 1/Unlocked/Worker button");
    EXPECT_EQ(Player::money(), 5);
    EXPECT_TRUE(savedFirst);
    EXPECT_EQ(Stored(StoredTunnels())[0]["worker"], (nlohmann::json{{"powerLevel", 0}, {"speedLevel", 0}}));
    EXPECT_TRUE(Shown("Tunnel 1/Unlocked/Worker"));
    EXPECT_EQ(TextAt("Tunnel 1/Unlocked/Worker button/Price"), "");
    Player::SetMoney(0);
    EXPECT_TRUE(ButtonAt("Tunnel 1/Unlocked/Worker button")->interactable()) << "no longer a pay button";
}

TEST_F(TunnelsManagerTest, TestOperationsOpenTunnelsHireAndUpgradeDrillsAndKeepTheRecordsSaved) {
    Boot();
    Mine().UnlockLastTunnel();
    Mine().UnlockLastTunnel();
    ASSERT_EQ(Player::tunnelsData().tunnels.size(), 4u);
    // Hiring starts from the deepest open tunnel without a worker. The first call gives tunnel 3 a
    // drill at the top level, 14, and the second gives tunnel 2 one at level 0.
    Mine().EmployWorkerInLastTunnel(true);
    Mine().EmployWorkerInLastTunnel(false);
    const auto& records = Player::tunnelsData().tunnels;
    EXPECT_FALSE(records[0].WasWorkerHired());
    ASSERT_TRUE(records[1].worker && records[2].worker);
    EXPECT_EQ(records[1].worker->powerLevel, 0);
    EXPECT_EQ(records[2].worker->powerLevel, 14);
    EXPECT_EQ(records[2].worker->speedLevel, 14);
    EXPECT_TRUE(Mine().WasAnyWorkerHired());
    EXPECT_TRUE(Mine().WasAnyUpgradeBought());
    // The first of these reaches tunnel 1. The second finds a worker in each open tunnel, and
    // tunnel 3's stored level of 14 shows that no drill there was replaced.
    Mine().EmployWorkerInLastTunnel(false);
    Mine().EmployWorkerInLastTunnel(false);
    EXPECT_TRUE(records[0].WasWorkerHired());
    EXPECT_EQ(Stored(StoredTunnels())[2]["worker"]["speedLevel"], 14);
    EXPECT_EQ(Mine().GetMaximumRewardForDestroyingBlock(), 1) << "tunnel 3 is the deepest open one";
    Mine().UnlockLastTunnel();
    // Opening tunnel 4 raises the reward from 1 to 5, so the maximum follows the deepest open
    // tunnel and not the locked one after it.
    EXPECT_EQ(Mine().GetMaximumRewardForDestroyingBlock(), 5);
}

TEST_F(TunnelsManagerTest, TheProfitRateAndTheDrillsRatesAlwaysEqualTheFullEstimate) {
    // Sixteen open tunnels, drills in every second one, so hires and upgrades fall between drills.
    nlohmann::json tunnels = nlohmann::json::array();
    for (int i = 0; i < 16; ++i) {
        tunnels.push_back(
            {{"state", 0},
             {"unlockingStartedAt", "0001-01-01T00:00:00"},
             {"worker",
              i % 2 == 0 ? nlohmann::json{{"powerLevel", i % 5}, {"speedLevel", i % 7}} : nlohmann::json()}});
    }
    tunnels.push_back({{"state", 2}, {"unlockingStartedAt", "0001-01-01T00:00:00"}, {"worker", nullptr}});
    Boot(540, 960,
         {{"savedAt", "12/23/2026 08:59:00"},
          {"level", "300"},
          {"tunnels", nlohmann::json{{"tunnels", tunnels}}.dump()}});
    const auto rates = [] {
        std::vector<std::string> all;
        for (const TunnelData& record : Player::tunnelsData().tunnels) {
            all.push_back(record.incomeOfMoneyPerSecond.ToString() + " " +
                          record.wholeIncomeOfMoneyPerSecond.ToString() + " " +
                          record.incomeOfExperiencePerSecond.ToString());
        }
        return all;
    };
    const auto hire = [](int tunnel) { Mine().tunnels[static_cast<size_t>(tunnel - 1)]->EmployWorker(0); };
    const auto upgrade = [](WorkerUpgradeType type, int tunnel) {
        Mine().AddUpgradeLevelToWorker(type, tunnel);
        Worker::OnWorkerDataWasChanged();
    };
    struct Step {
        const char* what;
        std::function<void()> run;
        // After a change the rates are not refreshed for (the test operation's upgrade).
        bool ratesRefreshed = true;
    };
    const std::vector<Step> steps = {
        {"hire in 3", [&] { hire(3); }},
        {"speed in 3", [&] { upgrade(WorkerUpgradeType::Speed, 3); }},
        {"power in 16", [&] { upgrade(WorkerUpgradeType::Power, 16); }},
        {"tunnel 17 opened and hired in", [&] { Mine().UnlockLastTunnel(), hire(17); }},
        {"tunnel 5 upgraded to the top by the test operation",
         [] { Mine().tunnels[4]->UpgradeWorkerToMaxLevel(); }, false},
        {"then a hire in 7", [&] { hire(7); }},
        {"the drills' power power-up",
         [&] { PowerUps::Instance().ContinueWorkOfPowerUp(30, PowerUpType::HelperStronger); }},
        {"power in 1 under it", [&] { upgrade(WorkerUpgradeType::Power, 1); }},
        {"its end", [&] { game->Advance(31); }},
        {"the switch letting speed shorten work",
         [] {
             engine::Settings::Set(Testing::WORK_TIME_AFFECTED_BY_SPEED_SETTING, "true");
             Worker::OnWorkerDataWasChanged();
         }},
        {"hire in 9 with it on", [&] { hire(9); }},
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(Mine().GetIncomeOverMeasuringTime(),
                  Income::Calculate(Income::MEASURING_SECONDS, true, true).money)
            << "after " << step.what;
        if (!step.ratesRefreshed) continue;
        const std::vector<std::string> kept = rates();
        Mine().UpdateIncomeForAllTunnelsWithWorker();
        EXPECT_EQ(kept, rates()) << "after " << step.what;
    }
}

TEST_F(TunnelsManagerTest, RandomBlocksComeFromTheTunnelsOnScreenFirst) {
    Boot();
    for (int i = 0; i < 19; ++i) Mine().UnlockLastTunnel();
    // New tunnels follow the camera from their first frame on.
    game->Frames(1);
    CameraSettings::Instance().MoveToBottom();
    // 16:9 shows 8 tunnels: the view holds 13 to 21, of which 13 to 20 are open. Out of view,
    // 9 to 12 keep their content in the widened band, and so does tunnel 2, which opened while
    // on screen and so never counted as shown; 3 to 8 were stripped.
    ASSERT_EQ(CameraSettings::Instance().tunnelOnTop, 14);
    // Enough blocks are present for a hundred: 8 tunnels of 8 on screen make 64, the four in the
    // widened band add 32, and tunnel 2 adds 8, which is 104.
    const std::vector<Block*> picked = Mine().GetRandomBlocks(100, false);
    ASSERT_EQ(picked.size(), 100u);
    std::set<Block*> distinct(picked.begin(), picked.end());
    EXPECT_EQ(distinct.size(), picked.size());
    for (size_t i = 0; i < picked.size(); ++i) {
        const int tunnel = picked[i]->tunnel()->GetTunnelNumber();
        const bool onScreen = tunnel >= 13 && tunnel <= 20;
        // The order matters as well as the content: picks 0 to 63 use up the blocks on screen, and
        // only the remaining 36 come from elsewhere.
        EXPECT_EQ(onScreen, i < 64) << i << ": tunnel " << tunnel;
        EXPECT_FALSE(tunnel >= 3 && tunnel <= 8) << i << ": tunnel " << tunnel;
    }
    // Here the second argument is a tunnel number, which limits the pick to that tunnel.
    EXPECT_EQ(Mine().GetRandomBlocks(3, 15).size(), 3u);
    EXPECT_TRUE(Mine().GetRandomBlocks(3, 5).empty()) << "a stripped tunnel has no blocks";
}

TEST_F(TunnelsManagerTest, NoRandomBlockWhileNoneIsPresent) {
    Boot();
    // Tunnel 1 is the only open tunnel, and a block whose sprite is switched off does not count as
    // present, so nothing is left to pick although the block objects still exist.
    for (const auto& block : Mine().tunnels[0]->blocks) block->spriteRenderer->SetEnabled(false);
    EXPECT_EQ(Mine().GetRandomBlock(false), nullptr);
}

TEST_F(TunnelsManagerTest, TunnelsLeavingTheWidenedBandAreStrippedAndRebuiltWhenTheyComeBack) {
    Boot();
    for (int i = 0; i < 19; ++i) Mine().UnlockLastTunnel();
    // Tunnel 20 is the deepest open one, so it gets the drill whose return is checked at the end.
    Mine().EmployWorkerInLastTunnel(false);
    game->Frames(1);
    CameraSettings& camera = CameraSettings::Instance();
    camera.MoveToBottom();
    game->Frames(1);
    // With tunnel 14 on top the widened band starts at 14 − 1 − 4 = 9, so tunnel 5 is outside it.
    // Its object stays in the list but has no children.
    EXPECT_EQ(Mine().tunnels[4]->object().ChildCount(), 0u);
    EXPECT_TRUE(Shown("Tunnel 20/Unlocked/Worker"));
    // One tap a frame, as fast as a finger goes.
    while (camera.tunnelOnTop > 5) {
        camera.Move(true);
        // The frame lets the tunnels react to each step of the camera before the next one.
        game->Frames(1);
    }
    EXPECT_TRUE(Shown("Tunnel 5/Unlocked"));
    // The tunnel is looked up in the list again and not kept from before, since rebuilding puts a
    // new Tunnel object in its place.
    EXPECT_EQ(Mine().tunnels[4]->blocks.size(), 8u);
    EXPECT_EQ(Find("Tunnel 20/Unlocked"), nullptr) << "20 is past 5 + 8 + 4";
    EXPECT_EQ(Mine().tunnels[4]->GetTunnelNumber(), 5);
    // Back down: the rebuilt tunnel shows its drill again.
    while (camera.moveDown->interactable()) {
        // Goes on until the button for moving down is disabled, which is the lowest view; tunnel 5
        // then leaves the band and is stripped a second time.
        camera.Move(false);
        game->Frames(1);
    }
    EXPECT_TRUE(Shown("Tunnel 20/Unlocked/Worker"));
    EXPECT_EQ(Mine().tunnels[4]->object().ChildCount(), 0u);
}

}  // namespace
}  // namespace game
