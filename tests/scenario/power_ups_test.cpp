#include "game/boosts/power_ups.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boosts/block.h"
#include "game/boosts/double_income.h"
#include "game/boosts/power_up.h"
#include "game/boosts/power_up_bar.h"
#include "game/boosts/power_up_ui.h"
#include "game/foundation/decimal.h"
#include "game/mine/tunnel.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_game_data.h"
#include "game/persistence/save_key_name.h"
#include "game/ui/panel_manager.h"
#include "game/ui/power_up_panel.h"
#include "game/ui/power_up_panel_ui.h"
#include "game/ui/top_bar.h"
#include "support/analytics_recorder.h"
#include "support/fake_ad_network.h"
#include "support/game_harness.h"
#include "support/ui_taps.h"

namespace game {
namespace {

class PowerUpsTest : public ::testing::Test {
protected:
    // GoogleTest builds a fixture without arguments, so the TEST_F cases here start from an empty
    // table. The parameter is there for a fixture that derives from this one and wants stored
    // entries.
    explicit PowerUpsTest(engine::MemoryPreferences::Table stored = {}) : game(std::move(stored)) {}

    // The fake network is installed before the boot, so that the game finds it from its first
    // frame. The game object already exists by now, built with the fixture, but nothing runs in it
    // until Boot.
    void SetUp() override {
        network = testing::FakeAdNetwork::Install();
        game.Boot();
    }

    static PowerUps& Manager() { return PowerUps::Instance(); }
    static bool PanelOpen() { return PanelManager::Instance().IsPanelVisible(Panel::PowerUp); }
    static int OffersOnScreen() {
        return static_cast<int>(engine::Runtime::FindObjectsOfType<PowerUpUI>().size());
    }
    static PowerUpUI& Offer() {
        engine::Object* offer = Manager().instantiatedPowerUp();
        if (!offer) throw std::logic_error("no power-up is on offer");
        return *offer->GetComponent<PowerUpUI>();
    }
    static PowerUpPanelUI& PanelUi() {
        const auto open = engine::Runtime::FindObjectsOfType<PowerUpPanelUI>();
        if (open.size() != 1) throw std::logic_error("the power-up panel is not open");
        return *open.front();
    }
    static std::string BarText() {
        const bool shown = Manager().bar->object().activeInHierarchy();
        return shown ? Manager().bar->timeLeft->text : "<hidden>";
    }
    // Advances a second at a time until an offer is on screen; the seconds waited, or -1 after
    // `limit` seconds without one.
    int WaitForOffer(int limit) {
        for (int second = 0; second <= limit; ++second) {
            if (Manager().instantiatedPowerUp()) return second;
            game.Advance(1);
        }
        return -1;
    }
    void Tap(const engine::Object& object) {
        testing::Tap(testing::ScreenCentreOf(object), [this] { game.Frames(1); });
    }
    // An offer of `kind` put up as the test panel's button does, tapped, and the panel let slide
    // in.
    void OpenPanelOf(PowerUpType kind) {
        Manager().offeredKind = kind;
        Manager().TryToShowPowerUp();
        Tap(Offer().use->object());
        game.Advance(0.5);
    }
    static std::vector<Block*> PresentBlocks() {
        std::vector<Block*> blocks;
        for (const engine::Ref<Tunnel>& tunnel : TunnelsManager::Instance().tunnels) {
            for (const engine::Ref<Block>& block : tunnel->blocks) {
                if (block && !block->WasDestroyed()) blocks.push_back(block.Get());
            }
        }
        return blocks;
    }
    std::string StoredPowerUps() {
        const auto stored = game.store().Get(SaveGameData::EntryName(SaveKeyName::POWER_UPS));
        return stored ? SaveEntryFormat::Decode(*stored).text.value_or("") : "";
    }

    testing::GameHarness game;
    // Null until SetUp has installed the fake.
    testing::FakeAdNetwork* network = nullptr;
};

TEST_F(PowerUpsTest, OffersComeUpOnAPresentBlockAfterFortyToOneHundredTwentySecondsAndGoUntouchedAfterForty) {
    game.Advance(39);
    EXPECT_EQ(Manager().instantiatedPowerUp(), nullptr);
    const int first = 39 + WaitForOffer(120 - 39);
    ASSERT_GE(first, 40);
    ASSERT_LE(first, 121);

    // In a tunnel, on the spot of a block that is there.
    engine::Object& offer = *Manager().instantiatedPowerUp();
    const Tunnel& tunnel = *TunnelsManager::Instance().tunnels.front();
    // Sharing the blocks' parent is what makes the local x positions below comparable.
    ASSERT_EQ(offer.parent(), tunnel.blocks.front()->object().parent());
    bool onABlock = false;
    for (const engine::Ref<Block>& block : tunnel.blocks) {
        onABlock |= !block->WasDestroyed() &&
                    block->transform().localPosition().x == offer.transform().localPosition().x;
    }
    EXPECT_TRUE(onABlock);
    EXPECT_FALSE(Offer().name->text.empty());

    // WaitForOffer looks once a second, so the offer may already be up to a second old here. After
    // 39 s more it is still under 40 s old, and after another 2 s it is past 40 in either case.
    game.Advance(39);
    EXPECT_TRUE(Manager().instantiatedPowerUp()) << "still up after 39 s";
    game.Advance(2);
    EXPECT_EQ(Manager().instantiatedPowerUp(), nullptr) << "gone after 40 s untouched";
    EXPECT_EQ(OffersOnScreen(), 0);
    game.Advance(39);
    EXPECT_EQ(Manager().instantiatedPowerUp(), nullptr);
    // Counting starts after the offer was seen to be gone, not at the moment it went, so the
    // bounds are looser than for the first offer.
    const int next = 39 + WaitForOffer(121 - 39);
    EXPECT_GE(next, 39);
    EXPECT_LE(next, 122);
}

TEST_F(PowerUpsTest, MoreMoneyDoublesWhatBlocksPayForItsSecondsWithTheRatesRefreshedAtStartAndEnd) {
    // A worker gives the tunnel an income per second, without which doubling it would show
    // nothing.
    TunnelsManager::Instance().EmployWorkerInLastTunnel(false);
    TunnelData& tunnel = Player::tunnelsData().tunnels.front();
    // The income is a copy taken before the boost, while `tunnel` is a reference and shows the
    // live value in the later checks.
    const Decimal income = tunnel.incomeOfMoneyPerSecond;
    engine::Text& rate = *TopBar::Instance().moneyProfitRate;
    const std::string plainRate = rate.text;

    OpenPanelOf(PowerUpType::MoreMoney);
    EXPECT_EQ(PanelUi().title->text, "More Money");
    EXPECT_EQ(PanelUi().description->text, "Every block pays 2 times the money for:");
    EXPECT_EQ(PanelUi().takeText->text, "30<size=90%>s</size>");
    EXPECT_EQ(PanelUi().takeMoreText->text, "120<size=90%>s</size>");
    EXPECT_EQ(PanelUi().name->sprite, engine::SpriteAtlas::Get("power_ups/more_money"));

    // A marker the game would never write: if it is still there after the take, the rate was not
    // refreshed.
    rate.text = "stale";
    Tap(PanelUi().take->object());
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(BarText(), "More Money: 30s");
    EXPECT_NE(rate.text, "stale");
    EXPECT_NE(rate.text, plainRate);
    EXPECT_EQ(tunnel.incomeOfMoneyPerSecond, income + income);

    // Breaks the first block still present and returns what it paid. No frame passes between the
    // two readings of the money, so the worker's earnings cannot mix in. A destroyed block drops
    // out of PresentBlocks, so the next call breaks another.
    const auto pay = [] {
        Block* block = PresentBlocks().front();
        const BigInteger before = Player::money();
        block->DestroyBlock(true, false);
        return Player::money() - before;
    };
    EXPECT_EQ(pay(), BigInteger(2));
    game.Advance(10);
    EXPECT_EQ(BarText(), "More Money: 20s");
    game.Advance(19);
    EXPECT_EQ(pay(), BigInteger(2)) << "still on at 29 s";
    rate.text = "stale";
    // 10 + 19 + 2.5 s makes 31.5 s, past the 30 s of the plain take.
    game.Advance(2.5);
    EXPECT_EQ(BarText(), "<hidden>");
    EXPECT_EQ(pay(), BigInteger(1));
    EXPECT_EQ(rate.text, plainRate);
    EXPECT_EQ(tunnel.incomeOfMoneyPerSecond, income);
    EXPECT_EQ(Manager().GetMultiplier(PowerUpType::MoreMoney), 1);
    EXPECT_EQ(Player::powerUpsData().lastType, std::nullopt);
    // Any value at or below zero counts as run out; the countdown need not stop at exactly 0.
    EXPECT_LE(Player::powerUpsData().timeLeft, 0);
}

TEST_F(PowerUpsTest, UnderDoubleIncomeMoreMoneyMakesABlockPayFourTimes) {
    game.Advance(3);  // an ad is loaded
    DoubleIncome::Instance().WatchAd();
    network->WatchToTheEnd();
    // The boost from the ad is checked a little after the reward, once frames have run.
    game.Frames(2);
    ASSERT_EQ(DoubleIncome::Instance().GetMultiplier(), 2);
    OpenPanelOf(PowerUpType::MoreMoney);
    Tap(PanelUi().take->object());
    Block& block = *PresentBlocks().front();
    const BigInteger before = Player::money();
    block.DestroyBlock(true, false);
    // The boosts multiply: a block that pays 1 on its own pays 1 x 2 x 2.
    EXPECT_EQ(Player::money() - before, BigInteger(4));
}

TEST_F(PowerUpsTest, NoOfferComesUpWhileThePanelIsOpenOrAPowerUpRunsAndNeverMoreThanOne) {
    OpenPanelOf(PowerUpType::ExpEvent);
    // However many waits end meanwhile.
    for (int i = 0; i < 3; ++i) Manager().StartWaitAndShowPowerUp();
    Manager().TryToShowPowerUp();
    // Longer than the longest wait of 120 s, so the waits started above have ended while the panel
    // was open.
    game.Advance(130);
    EXPECT_EQ(OffersOnScreen(), 0);
    Tap(PanelUi().take->object());
    EXPECT_EQ(BarText(), "Exp Event: 30s");
    Manager().TryToShowPowerUp();
    // One second short of the 30 s run, so the power-up is still on when the screen is searched.
    game.Advance(29);
    EXPECT_EQ(OffersOnScreen(), 0);

    // Once the run is over the waiting goes on, and offers come one at a time.
    for (int second = 0; second < 400; ++second) {
        Manager().TryToShowPowerUp();
        if (second % 50 == 0) Manager().StartWaitAndShowPowerUp();
        ASSERT_LE(OffersOnScreen(), 1) << second;
        game.Advance(1);
    }
    EXPECT_EQ(OffersOnScreen(), 1);
}

TEST_F(PowerUpsTest, SuperBlocksTurnPresentBlocksSuperAndTheWaitingStartsAgain) {
    OpenPanelOf(PowerUpType::SuperBlocks);
    EXPECT_EQ(PanelUi().takeText->text, "3");
    EXPECT_EQ(PanelUi().takeMoreText->text, "10");
    // Taken before the button is pressed, so that the check below sees just what the take adds.
    const int waiting = Manager().waitAndShowPowerUpRoutines();
    // Two fingers lifted from the button together take it once.
    const engine::Vector2 take = testing::ScreenCentreOf(PanelUi().take->object());
    engine::Input::PressPointer(1, take);
    engine::Input::PressPointer(2, take);
    game.Frames(1);
    engine::Input::ReleasePointer(1, take);
    engine::Input::ReleasePointer(2, take);
    game.Frames(1);
    int super = 0;
    for (const Block* block : PresentBlocks()) super += block->isSuper ? 1 : 0;
    // Together with the single added waiting routine, this shows that the second finger's release
    // did nothing: the plain take is worth 3 blocks.
    EXPECT_EQ(super, 3);
    EXPECT_EQ(BarText(), "<hidden>") << "nothing runs for a time";
    EXPECT_EQ(Manager().waitAndShowPowerUpRoutines(), waiting + 1);
    EXPECT_EQ(Manager().GetMultiplier(PowerUpType::SuperBlocks), 1);
}

TEST_F(PowerUpsTest, TheStrongerTakeClosesThePanelAtOnceAndAppliesAFrameAfterTheAdsReward) {
    game.Advance(3);  // an ad is loaded
    OpenPanelOf(PowerUpType::HorsePowerSwipe);
    ASSERT_TRUE(PanelUi().takeMore->interactable());
    // Created after the panel is open, so that the exact comparison below covers what follows from
    // the tap on the button.
    testing::AnalyticsRecorder analytics;
    Tap(PanelUi().takeMore->object());
    EXPECT_FALSE(PanelOpen());
    ASSERT_TRUE(network->IsShowing());
    network->WatchToTheEnd();
    // The reward has arrived but no frame has run since, so the boost must still be off. Applying
    // it within the ad's callback would break this check.
    EXPECT_EQ(Manager().GetMultiplier(PowerUpType::HorsePowerSwipe), 1);
    game.Frames(1);
    EXPECT_EQ(Manager().GetMultiplier(PowerUpType::HorsePowerSwipe), 3);
    EXPECT_EQ(BarText(), "Horse Power Swipe: 2m");
    EXPECT_EQ(analytics.events(), std::vector<std::string>{"Ad was seeen: Power Up"});
    // The strong take lasts 120 s: 119 s is still inside it, and the 2 s that follow lead past its
    // end.
    game.Advance(119);
    EXPECT_EQ(Manager().GetMultiplier(PowerUpType::HorsePowerSwipe), 3);
    game.Advance(2);
    EXPECT_EQ(Manager().GetMultiplier(PowerUpType::HorsePowerSwipe), 1);
}

TEST_F(PowerUpsTest, AnAdClosedEarlyGrantsNothingAndTheOfferIsGone) {
    game.Advance(3);
    OpenPanelOf(PowerUpType::MoreMoney);
    Tap(PanelUi().takeMore->object());
    network->Close();
    game.Advance(1);
    EXPECT_EQ(BarText(), "<hidden>");
    EXPECT_EQ(Manager().GetMultiplier(PowerUpType::MoreMoney), 1);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(OffersOnScreen(), 0);
    // The watch routine takes up the waiting once the offer is 40 s old.
    game.Advance(40);
    EXPECT_EQ(Manager().waitAndShowPowerUpRoutines(), 1);
}

TEST_F(PowerUpsTest, AKindWithoutAPictureIsAnErrorBeforeAnythingOpens) {
    PowerUpPanel& panel = PowerUpPanel::Instance();
    // Takes the picture out of the panel's own list, which makes "ExpEvent" a name that cannot be
    // found.
    std::erase_if(panel.names, [](const NamedSprite& n) { return n.name == "ExpEvent"; });
    // Written out instead of using EXPECT_THROW because the message is compared too; it must end
    // with the name that was missing.
    try {
        panel.ShowPanel(
            "ExpEvent", "", "", [] {}, "", [] {});
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), std::string(PowerUpPanel::MISSING_PICTURE_ERROR) + "ExpEvent.");
    }
    EXPECT_FALSE(PanelOpen());
}

TEST_F(PowerUpsTest, ARunWithTwentySecondsLeftAtCloseRunsTwentySecondsAgainADayLater) {
    TunnelsManager::Instance().EmployWorkerInLastTunnel(false);
    const Decimal income = Player::tunnelsData().tunnels.front().incomeOfMoneyPerSecond;
    OpenPanelOf(PowerUpType::MoreMoney);
    Tap(PanelUi().take->object());
    game.Advance(10);
    // The quit is what writes the remaining time. The stored 3 stands for MoreMoney, so
    // renumbering the kinds would change what existing saves mean.
    engine::Runtime::DispatchApplicationQuit();
    EXPECT_EQ(StoredPowerUps(), R"({"lastType":3,"timeLeft":20.0})");

    game.Relaunch();
    // The day passes between Relaunch and Boot, while no game runs, and must not be taken off the
    // 20 s.
    engine::Clock::Advance(std::chrono::hours(24));
    game.Boot();
    EXPECT_EQ(BarText(), "More Money: 20s");
    EXPECT_EQ(Manager().GetMultiplier(PowerUpType::MoreMoney), 2);
    // The tunnels' incomes carry the boost from the start, as they do after a take.
    EXPECT_EQ(Player::tunnelsData().tunnels.front().incomeOfMoneyPerSecond, income + income);
    EXPECT_EQ(Manager().instantiatedPowerUp(), nullptr);
    // 19.5 s is just inside the restored 20 s, and 1.5 s more makes 21.
    game.Advance(19.5);
    EXPECT_EQ(Manager().GetMultiplier(PowerUpType::MoreMoney), 2);
    game.Advance(1.5);
    EXPECT_EQ(BarText(), "<hidden>");
    EXPECT_EQ(Player::tunnelsData().tunnels.front().incomeOfMoneyPerSecond, income);
}

TEST_F(PowerUpsTest, AClockSetBackDoesNotLengthenARun) {
    OpenPanelOf(PowerUpType::HelperStronger);
    Tap(PanelUi().take->object());
    game.Advance(10);
    // With 20 s left, a clock five hours back would turn the rest into five hours and 20 s if it
    // were measured against the old end. The time left is held to the 30 s of a plain take
    // instead, and the 31 s below outlast it.
    engine::Clock::Advance(-std::chrono::hours(5));
    game.Advance(1.5);
    EXPECT_EQ(BarText(), "Helper Stronger: 30s");
    game.Advance(31);
    EXPECT_EQ(BarText(), "<hidden>");
}

// A stored running power-up that play cannot have left: no boost runs, the waiting starts, and the
// rest of the game is kept.
TEST(PowerUpsDamageTest, AStoredRunWithAnUnknownKindOrAnImpossibleTimeRunsNothing) {
    // Among the cases, 7 is no known kind, 1e999 is too large for a double, 120.5 is just over the
    // longest run of 120 s, and null leaves time running for no kind.
    for (const char* stored : {
             R"({"lastType":7,"timeLeft":20.0})",
             R"({"lastType":3,"timeLeft":1e999})",
             R"({"lastType":3,"timeLeft":120.5})",
             R"({"lastType":null,"timeLeft":20.0})",
             R"({"lastType":0,"timeLeft":20.0})",
         }) {
        testing::GameHarness game(testing::GameHarness::Entries(
            {{"savedAt", "12/23/2026 08:59:00"}, {"level", "5"}, {"powerUps", stored}}));
        game.Boot();
        PowerUps& powerUps = PowerUps::Instance();
        EXPECT_FALSE(powerUps.IsAnyPowerUpOn()) << stored;
        // Asks for all kinds, not just the stored one, since a bad number might otherwise switch
        // on a boost the save never named.
        for (size_t kind = 0; kind < POWER_UP_TYPE_NAMES.size(); ++kind)
            EXPECT_EQ(powerUps.GetMultiplier(static_cast<PowerUpType>(kind)), 1) << stored;
        EXPECT_EQ(powerUps.waitAndShowPowerUpRoutines(), 1) << stored;
        EXPECT_EQ(Player::level(), 5) << stored;
        EXPECT_EQ(Player::powerUpsData().timeLeft, 0) << stored;
        // The damage is reported exactly once, and the level from the same save has survived it.
        EXPECT_EQ(game.log().Count(engine::LogLevel::Error), 1u) << stored;
    }
}

}  // namespace
}  // namespace game
