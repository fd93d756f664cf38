#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boosts/double_income.h"
#include "game/boosts/power_ups.h"
#include "game/boosts/super_block.h"
#include "game/foundation/big_integer.h"
#include "game/mine/camera_settings.h"
#include "game/mine/tunnel.h"
#include "game/mine/tunnel_view.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/persistence/tunnels_data.h"
#include "game/scenes/scenes.h"
#include "game/services/test_panel_switch.h"
#include "game/ui/testing.h"
#include "support/analytics_recorder.h"
#include "support/game_harness.h"
#include "support/ui_taps.h"

namespace game {
namespace {

using testing::AnalyticsRecorder;
using testing::GameHarness;

// Where a button lives: its page (1 to 3, 0 for the panel's own buttons) and its object's name.
struct PanelButton {
    // Counted from 1, so page 2 is containers[1]; 0 stands for no page and makes Find search
    // beside the show-or-hide button.
    int page;
    const char* name;
};

constexpr PanelButton PAGE{0, "Page"};
constexpr PanelButton SHOW_OR_HIDE{0, "Show or hide"};
constexpr PanelButton ONE_TUNNEL{2, "Tunnels with drills 1"};
constexpr PanelButton FIVE_TUNNELS{2, "Tunnels with drills 5"};
constexpr PanelButton FIVE_BEST_TUNNELS{2, "Tunnels with best drills 5"};
constexpr PanelButton UNLOCK{2, "Unlock last tunnel"};
constexpr PanelButton DELETE_DATA{3, "Delete data"};

int UnlockedTunnels() {
    const auto& records = Player::tunnelsData().tunnels;
    return static_cast<int>(std::count_if(records.begin(), records.end(), [](const TunnelData& r) {
        return r.state == TunnelState::Unlocked;
    }));
}

// Open tunnels, then exactly one that is not, as play always leaves them.
void ExpectTheStackIsWhole() {
    const auto& records = Player::tunnelsData().tunnels;
    // Needed before back() and the pairing below: a whole stack has at least one open tunnel and
    // the closed one under it.
    ASSERT_GE(records.size(), 2u);
    for (size_t i = 0; i + 1 < records.size(); ++i) EXPECT_EQ(records[i].state, TunnelState::Unlocked) << i;
    EXPECT_NE(records.back().state, TunnelState::Unlocked);
    // Each record must have its tunnel in the scene as well.
    EXPECT_EQ(TunnelsManager::Instance().tunnels.size(), records.size());
}

class TestPanelTest : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }

    void Boot() {
        // Has to be set before the game boots, since without it the panel stays hidden and there
        // is nothing to tap. Tests call Boot again after a relaunch for the same reason.
        engine::Settings::Set(Testing::TEST_PANEL_SETTING, "true");
        game.Boot();
    }
    static Testing& Panel() { return Testing::Instance(); }

    // Does not need the page to be showing. A missing object throws with the button's name, so a
    // misspelt one ends the test with a readable message instead of a null dereference.
    engine::Object& Find(const PanelButton& button) {
        engine::Object* root = button.page == 0 ? Panel().showOrHideButton->parent()
                                                : Panel().containers.at(button.page - 1).Get();
        engine::Object* found = root ? root->Find(button.name) : nullptr;
        if (!found) throw std::logic_error(std::string("No test panel button ") + button.name);
        return *found;
    }
    // A finger's tap on the button, turning to its page first as a developer would.
    void Press(const PanelButton& button) {
        while (button.page != 0 && Panel().visibleContainer != button.page) Tap(Find(PAGE));
        // Reached with the right page showing. From page 3, a button on page 1 takes two page taps
        // first, through None and on to 1.
        Tap(Find(button));
    }
    void Tap(const engine::Object& object) {
        testing::Tap(testing::ScreenCentreOf(object), [this] { game.Frames(1); });
    }

    GameHarness game;
};

TEST_F(TestPanelTest, TheWalletButtonsAddExactlyTheirAmounts) {
    const struct {
        const char* name;
        BigInteger money, crystals;
        int32_t levels;
    } cases[] = {
        {"Money 1000", BigInteger(1000), {}, 0},
        {"Money 1000000", BigInteger(1000000), {}, 0},
        {"Money 1000000000", BigInteger(1000000000), {}, 0},
        {"Money 1000000000000", BigInteger("1000000000000", 10), {}, 0},
        {"Crystals 10", {}, BigInteger(10), 0},
        {"Crystals 100", {}, BigInteger(100), 0},
        {"Crystals 1000", {}, BigInteger(1000), 0},
        {"Level", {}, {}, 1},
    };
    for (const auto& c : cases) {
        // Taken anew for each case, because the amounts pile up in one game and only the
        // difference belongs to this button.
        const BigInteger money = Player::money(), crystals = Player::crystals();
        const int32_t level = Player::level();
        Press({1, c.name});
        EXPECT_EQ(Player::money() - money, c.money) << c.name;
        EXPECT_EQ(Player::crystals() - crystals, c.crystals) << c.name;
        EXPECT_EQ(Player::level() - level, c.levels) << c.name;
    }
    // The four money buttons together: 1000 + 1000000 + 1000000000 + 1000000000000.
    EXPECT_EQ(Panel().moneyAndExperience->text, "Money: 1001001001000 Exp: 0.00");
}

TEST_F(TestPanelTest, PagesCycleThroughNoneAndTheWholePanelHidesAndComesBack) {
    EXPECT_EQ(Panel().visibleContainer, 1);
    std::vector<std::string> captions{Panel().containerButtonText->text};
    for (int i = 0; i < 4; ++i) {
        Tap(Find(PAGE));
        captions.push_back(Panel().containerButtonText->text);
        // Indexes start at 0 and pages at 1: with visibleContainer at 2, only containers[1] may be
        // active.
        for (size_t page = 0; page < Panel().containers.size(); ++page)
            EXPECT_EQ(Panel().containers[page]->activeSelf(),
                      static_cast<int>(page) + 1 == Panel().visibleContainer);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"1", "2", "3", "None", "1"}));

    Tap(Find(SHOW_OR_HIDE));
    EXPECT_FALSE(Panel().buttonsContainer->activeSelf());
    Player::AddMoney(BigInteger(5));  // not followed while hidden
    // The same button brings the panel back, so it must stay tappable while buttonsContainer is
    // inactive.
    Tap(Find(SHOW_OR_HIDE));
    EXPECT_TRUE(Panel().buttonsContainer->activeSelf());
    // The text catches up with the 5 added while it was hidden.
    EXPECT_EQ(Panel().moneyAndExperience->text, "Money: 5 Exp: 0.00");
}

TEST_F(TestPanelTest, TheSwitchesFlipTheSettingsTheRulesRead) {
    const struct {
        const char* name;
        const char* setting;
        // The game's own check, called afresh after each press, so the test sees the setting take
        // effect and not just change.
        bool (*rule)();
    } cases[] = {
        {"Work time affected by speed", Testing::WORK_TIME_AFFECTED_BY_SPEED_SETTING,
         &Tunnel::WorkTimeAffectedBySpeed},
        {"Chances are bigger for super block", Testing::CHANCES_ARE_BIGGER_SETTING,
         &SuperBlock::AreChancesBiggerForSuperBlock},
        {"Shorter time", Testing::SHORTER_TIME_SETTING, &DoubleIncome::IsShorterTimeOn},
    };
    for (const auto& c : cases) {
        auto* toggle = Find({3, c.name}).GetComponent<TestPanelSwitch>();
        EXPECT_FALSE(c.rule()) << c.name;
        Press({3, c.name});
        EXPECT_TRUE(c.rule()) << c.name;
        EXPECT_EQ(engine::Settings::Get(c.setting), "true");
        EXPECT_EQ(toggle->image->sprite->name, "ui/switch_on");
        // The second press also leaves the rule off again for the tests' next case.
        Press({3, c.name});
        EXPECT_FALSE(c.rule()) << c.name;
        EXPECT_EQ(toggle->image->sprite->name, "ui/switch_off");
    }
}

TEST_F(TestPanelTest, ThePowerUpButtonOffersOneAtOnceAndNoSecondWhileItIsOffered) {
    ASSERT_FALSE(PowerUps::Instance().instantiatedPowerUp());
    Press({3, "Show power-up"});
    engine::Object* offer = PowerUps::Instance().instantiatedPowerUp();
    ASSERT_TRUE(offer);
    Press({3, "Show power-up"});
    // Compared by address: the same offer is still there, neither replaced nor doubled.
    EXPECT_EQ(PowerUps::Instance().instantiatedPowerUp(), offer);
}

TEST_F(TestPanelTest, ASpeedWorkSwitchGivenAtStartShowsOnAndReachesTheIncomeAtOnce) {
    Press(ONE_TUNNEL);
    // Gives the routine time to open the second tunnel and hire its worker, which is dereferenced
    // below.
    game.Frames(4);
    TunnelData& second = Player::tunnelsData().tunnels[1];
    second.worker->speedLevel = 6;
    // The level was written straight into the record, so the income has to be worked out again
    // before it can serve as a baseline.
    TunnelsManager::Instance().UpdateIncomeForAllTunnelsWithWorker();
    const float plain = Tunnel::GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier(second);
    // A copy, while second is a reference: the record changes under it when the switch is pressed.
    const Decimal income = second.incomeOfMoneyPerSecond;
    Press({3, "Work time affected by speed"});
    EXPECT_LT(Tunnel::GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier(second), plain);
    // No update is called here after the press, so the switch itself must have refreshed the
    // income.
    EXPECT_GT(second.incomeOfMoneyPerSecond, income);

    // Given on the command line, the switch starts on.
    game.Relaunch();
    // Set between the relaunch and the boot so that the switch finds it at start. "yes" counts as
    // on, just as "true" does.
    engine::Settings::Set(Testing::SHORTER_TIME_SETTING, "yes");
    Boot();
    EXPECT_EQ(Find({3, "Shorter time"}).GetComponent<TestPanelSwitch>()->image->sprite->name, "ui/switch_on");
}

TEST_F(TestPanelTest, TheTunnelsRoutineOpensTunnelsWithDrillsUpgradedOnlyWhenAsked) {
    for (bool upgraded : {false, true}) {
        SCOPED_TRACE(upgraded);
        AnalyticsRecorder analytics;
        const int before = UnlockedTunnels();
        const BigInteger money = Player::money();
        Press({2, upgraded ? "Tunnels with best drills 1" : "Tunnels with drills 1"});
        Press(ONE_TUNNEL);
        game.Frames(6);

        ExpectTheStackIsWhole();
        EXPECT_EQ(UnlockedTunnels(), before + 2);
        EXPECT_EQ(Player::money(), money);  // the drills cost nothing
        std::vector<std::string> expected;
        for (int number : {before + 1, before + 2}) {
            const TunnelData& record = Player::tunnelsData().tunnels[number - 1];
            ASSERT_TRUE(record.worker) << number;
            const int32_t level = upgraded && number == before + 1 ? 14 : 0;
            EXPECT_EQ(record.worker->speedLevel, level) << number;
            EXPECT_EQ(record.worker->powerLevel, level) << number;
            EXPECT_TRUE(TunnelsManager::Instance().tunnels[number - 1]->view->workerButton->interactable());
            expected.push_back("Tunnel was unlocked:" + std::to_string(number));
            expected.push_back("Worker was hired:" + std::to_string(number));
            if (level == 14)
                expected.push_back("All upgrades were bought for worker:" + std::to_string(number));
        }
        // A tunnel of a new ore also shows its block's panel, which is no business of this routine.
        std::vector<std::string> events = analytics.events();
        std::erase_if(events, [](const std::string& e) { return e == "Block panel was shown"; });
        EXPECT_EQ(events, expected);
        // The view followed the stack down to its new bottom.
        EXPECT_TRUE(CameraSettings::Instance().IsTunnelVisibleOnScreen(before + 3, false));
    }
}

TEST_F(TestPanelTest, DeletingTheDataRestartsAFreshGameThatKeepsNothingOfTheOldOne) {
    Press({1, "Money 1000000"});
    Press({1, "Crystals 100"});
    Press({1, "Level"});
    Press(FIVE_BEST_TUNNELS);
    game.Advance(6);  // the store's timed commit
    // Without something stored first, the empty store after the deletion would prove nothing.
    ASSERT_FALSE(game.store().Flushed().empty());

    Press(DELETE_DATA);
    EXPECT_TRUE(game.store().Flushed().empty());
    EXPECT_EQ(engine::SceneManager::activeSceneIndex(), Scenes::SPLASH);
    // Longer than the three seconds the splash takes.
    game.Advance(4);  // the splash, then the game again
    ASSERT_EQ(engine::SceneManager::activeSceneIndex(), Scenes::GAME);
    // Time for the new game to commit, so that the relaunch below reads its data and not just an
    // empty store.
    game.Advance(6);

    // What the new game stored is all there is: a relaunch from it finds a first game.
    game.Relaunch();
    Boot();
    EXPECT_EQ(Player::money(), BigInteger());
    EXPECT_EQ(Player::crystals(), BigInteger());
    EXPECT_EQ(Player::level(), 1);
    // A first game has one open tunnel without a worker and the closed one below it.
    ASSERT_EQ(Player::tunnelsData().tunnels.size(), 2u);
    EXPECT_FALSE(Player::tunnelsData().tunnels[0].worker);
}

TEST_F(TestPanelTest, ButtonsPressedInQuickSuccessionLeaveAWholeGame) {
    // Each tap as fast as a finger can: down one frame, up the next, while routines still run.
    Press(FIVE_TUNNELS);
    Press(FIVE_BEST_TUNNELS);
    Press(UNLOCK);
    Press(ONE_TUNNEL);
    Press(UNLOCK);
    game.Frames(30);

    ExpectTheStackIsWhole();
    const auto& records = Player::tunnelsData().tunnels;
    // The tunnel open from the start, then the five presses in order: 5, 5 with best drills, 1
    // unlocked, 1 with a drill, 1 unlocked, 14 in all.
    EXPECT_EQ(UnlockedTunnels(), 1 + 5 + 5 + 1 + 1 + 1);
    const auto hired =
        std::count_if(records.begin(), records.end(), [](const TunnelData& r) { return r.worker; });
    const auto best = std::count_if(records.begin(), records.end(), [](const TunnelData& r) {
        return r.worker && r.worker->speedLevel == 14 && r.worker->powerLevel == 14;
    });
    // The first tunnel and the two merely unlocked ones have no worker, which leaves 11 of the 14.
    EXPECT_EQ(hired, 5 + 5 + 1);
    EXPECT_EQ(best, 5);

    // What was stored is the same game.
    game.Advance(6);
    // Copied because records refers to the live data, which the relaunch replaces.
    const std::vector<TunnelData> before = records;
    game.Relaunch();
    Boot();
    ASSERT_EQ(Player::tunnelsData().tunnels.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Player::tunnelsData().tunnels[i].state, before[i].state) << i;
        EXPECT_EQ(Player::tunnelsData().tunnels[i].WasWorkerHired(), before[i].WasWorkerHired()) << i;
    }

    // Deleting while the tunnels are still being added: the old scene's routine ends with it.
    Press(FIVE_TUNNELS);
    Press(DELETE_DATA);
    game.Advance(4);
    // Frames in which a routine left over from the old scene would show itself by opening tunnels
    // beyond the two.
    game.Frames(20);
    ASSERT_EQ(Player::tunnelsData().tunnels.size(), 2u);
    EXPECT_FALSE(Player::tunnelsData().tunnels[0].worker);
    EXPECT_EQ(game.log().Count(engine::LogLevel::Error), 0u);
}

// Stands outside the fixture, whose SetUp would turn the panel on.
TEST(TestPanelHiddenTest, WithoutTheSettingNothingOfThePanelShowsButItsSwitchesStillCount) {
    GameHarness game;
    engine::Settings::Set(Testing::CHANCES_ARE_BIGGER_SETTING, "true");
    game.Boot();
    game.Frames(2);
    Testing& panel = Testing::Instance();
    EXPECT_FALSE(panel.buttonsContainer->activeSelf());
    EXPECT_FALSE(panel.fps->object().activeSelf());
    EXPECT_FALSE(panel.showOrHideButton->activeSelf());
    // The rule reads the setting by itself, so it holds even though the panel with its switch is
    // hidden.
    EXPECT_TRUE(SuperBlock::AreChancesBiggerForSuperBlock());
}

}  // namespace
}  // namespace game
