/*
 * Checks the exact text of the analytics events and how often they are sent. AnalyticsRecorder
 * takes the client's place and collects the texts, first from direct calls and then from a booted
 * game whose level and panels change. The texts are compared whole, so renaming an enum value or
 * rewording a message fails here. A recorder has to exist before the action it observes, which is
 * why it is created ahead of the harness.
 */
#include "game/services/events_manager_methods.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "game/persistence/player.h"
#include "game/services/events_manager.h"
#include "game/ui/level_panel.h"
#include "game/ui/panel_manager.h"
#include "support/analytics_recorder.h"
#include "support/game_harness.h"

namespace game {
namespace {

using testing::AnalyticsRecorder;
using testing::GameHarness;
using M = EventsManagerMethods;

// Each row pairs one call with the one text it must send. Where a method takes an enum, the rows
// show how its values are written out: MidasTouch becomes "Midas Touch" for a skill, while panel
// names such as OfflineIncome stay in one word.
TEST(EventsManagerMethodsTest, EveryOccasionSendsItsTextWordForWord) {
    const struct {
        std::function<void()> send;
        std::string text;
    } cases[] = {
        {[] { M::OnLevelWasAdded(7); }, "Level was added:7"},
        {[] { M::OnTunnelWasUnlocked(12); }, "Tunnel was unlocked:12"},
        {[] { M::OnWorkerWasHired(3); }, "Worker was hired:3"},
        {[] { M::OnAllUpgradesWereBoughtForWorker(4); }, "All upgrades were bought for worker:4"},
        {[] { M::OnSuperBlockWasDestroyed(); }, "Super block was destroyed"},
        {[] { M::OnTunnelWasUnlocked(CurrencyType::Money); }, "Tunnel was unlocked with Money"},
        {[] { M::OnTunnelWasUnlocked(CurrencyType::Crystals); }, "Tunnel was unlocked with Crystals"},
        {[] { M::OnSkillWasUsed(SkillType::Bomb); }, "Bomb skill was used"},
        {[] { M::OnSkillWasUsed(SkillType::MidasTouch); }, "Midas Touch skill was used"},
        {[] { M::OnSkillWasUsed(SkillType::SuperSpeed); }, "Super Speed skill was used"},
        {[] { M::OnSkillWasBought(SkillType::MidasTouch); }, "Midas Touch skill was bought"},
        {[] { M::OnUpgradeWasBought(UpgradeType::PlayersPowerOfDestroyingBlocks); },
         "Players Power Of Destroying Blocks upgrade was bought"},
        {[] { M::OnUpgradeWasBought(UpgradeType::ChancesForSuperBlock); },
         "Chances For Super Block upgrade was bought"},
        {[] { M::OnUpgradeWasBought(UpgradeType::Experience); }, "Experience upgrade was bought"},
        {[] { M::OnUpgradeWasBought(UpgradeType::BetterBlocks); }, "Better Blocks upgrade was bought"},
        {[] { M::OnUpgradeWasBought(UpgradeType::RewardForDestroyingSuperBlock); },
         "Reward For Destroying Super Block upgrade was bought"},
        {[] { M::OnUpgradeWasBought(UpgradeType::TimeOfShowingSuperBlock); },
         "Time Of Showing Super Block upgrade was bought"},
        {[] { M::OnFreeCrystalsWereReceived(); }, "Free crystals were received"},
        {[] { M::OnIncomeWasBought(3); }, "Income 3h was bought"},
        {[] { M::OnAdWasSeen(Ad::Level); }, "Ad was seeen: Level"},
        {[] { M::OnAdWasSeen(Ad::Tunnel); }, "Ad was seeen: Tunnel"},
        {[] { M::OnAdWasSeen(Ad::OfflineIncome); }, "Ad was seeen: Offline Income"},
        {[] { M::OnAdWasSeen(Ad::Crystals); }, "Ad was seeen: Crystals"},
        {[] { M::OnAdWasSeen(Ad::DoubleIncome); }, "Ad was seeen: Double Income"},
        {[] { M::OnAdWasSeen(Ad::PowerUp); }, "Ad was seeen: Power Up"},
        {[] { M::OnSkillResetWasUsed(); }, "Skill reset was used"},
        {[] { M::OnPanelWasShown(Panel::Worker); }, "Worker panel was shown"},
        {[] { M::OnPanelWasShown(Panel::Level); }, "Level panel was shown"},
        {[] { M::OnPanelWasShown(Panel::Upgrades); }, "Upgrades panel was shown"},
        {[] { M::OnPanelWasShown(Panel::Skills); }, "Skills panel was shown"},
        {[] { M::OnPanelWasShown(Panel::OfflineIncome); }, "OfflineIncome panel was shown"},
        {[] { M::OnPanelWasShown(Panel::PowerUp); }, "PowerUp panel was shown"},
        {[] { M::OnPanelWasShown(Panel::Block); }, "Block panel was shown"},
        {[] { M::OnCrystalsPanelWasShown(true); }, "Crystals panel was shown by plus button"},
        {[] { M::OnCrystalsPanelWasShown(false); }, "Crystals panel was shown by bottom button"},
        // A value read from a damaged record still reports, by its number.
        {[] { M::OnSkillWasUsed(static_cast<SkillType>(9)); }, "9 skill was used"},
    };
    for (const auto& c : cases) {
        // A new recorder for each case means that the list must hold this one event, so a call
        // that sends twice fails as well.
        AnalyticsRecorder analytics;
        c.send();
        EXPECT_EQ(analytics.events(), std::vector<std::string>{c.text});
    }
}

// The general method stays silent for this panel because OnCrystalsPanelWasShown reports it
// together with the button that opened it. Sending from both would count one opening twice.
TEST(EventsManagerMethodsTest, TheCrystalsPanelReportsOnlyThroughItsOwnEvent) {
    AnalyticsRecorder analytics;
    M::OnPanelWasShown(Panel::Crystals);
    EXPECT_TRUE(analytics.events().empty());
}

TEST(EventsManagerTest, ValuesFollowTheNameInOrderAndTheClientStartsOnce) {
    {
        AnalyticsRecorder analytics;
        // Only the values reach the text, joined by colons in the order given. The names "what",
        // "number" and "with" are left out, so changing the order of the pairs changes the event.
        EventsManager::SendAnalyticsEvent("Bought", {{"what", "tunnel"}, {"number", "3"}, {"with", "Money"}});
        EXPECT_EQ(analytics.events(), std::vector<std::string>{"Bought:tunnel:3:Money"});
        EventsManager::Initialize();
        EventsManager::Initialize();
        // The second call finds the client already started and does not start it again.
        EXPECT_EQ(analytics.initializations(), 1);
    }
    // With no client the game goes on and nothing is sent anywhere.
    EventsManager::Initialize();
    // The recorder went away with the block above. There is nothing to compare here: the test
    // passes if the call returns normally.
    M::OnLevelWasAdded(2);
}

TEST(EventsManagerMethodsTest, EveryLevelChangeSendsOneEventAndLoadingSendsNone) {
    AnalyticsRecorder analytics;
    // Created after the recorder, so an event sent while the game boots and loads its level would
    // be caught by the empty check below.
    GameHarness game;
    game.Boot();
    EXPECT_TRUE(analytics.events().empty());
    Player::SetLevel(7);
    EXPECT_EQ(analytics.events(), std::vector<std::string>{"Level was added:7"});
    Player::AddLevel();
    // The list is not cleared in between, so it shows one event for each change: 7 from SetLevel,
    // then 8 from AddLevel.
    EXPECT_EQ(analytics.events(), (std::vector<std::string>{"Level was added:7", "Level was added:8"}));
}

TEST(EventsManagerMethodsTest, EveryPanelShownReportsOnceWithOrWithoutItsSlide) {
    AnalyticsRecorder analytics;
    GameHarness game;
    game.Boot();
    // Booting creates the panel, so front() has an element to return only after Boot().
    LevelPanel& levelPanel = *engine::Runtime::FindObjectsOfType<LevelPanel>().front();
    levelPanel.ShowPanel();
    levelPanel.ShowPanel();  // already open: refused, so not shown again
    // Half a second lets the slide move on, so a second report sent during it would show up in the
    // list.
    game.Advance(0.5);
    EXPECT_EQ(analytics.events(), std::vector<std::string>{"Level panel was shown"});

    // The panel has to be closed first, since showing one that is already open is refused and
    // would report nothing.
    PanelManager::Instance().TryToClosePanel(Panel::Level);
    // Forgets the earlier events, so that the last check sees just the showing without a slide.
    analytics.Clear();
    PanelManager::Instance().ShowPanel(
        {.container = &levelPanel.object(), .panelType = Panel::Level, .showAnimation = false});
    EXPECT_EQ(analytics.events(), std::vector<std::string>{"Level panel was shown"});
}

}  // namespace
}  // namespace game
