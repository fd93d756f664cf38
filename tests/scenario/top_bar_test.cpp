/*
 * Checks the bar across the top of the screen in a booted game: the wallet and level texts, the
 * level progress with its button, and the pulses that draw the eye. Each test has its own harness,
 * changes the player's state or calls the bar, then runs frames of virtual time and reads the
 * widgets back. Time moves at 60 frames to the second, so the animation tests can sample a scale
 * or position at a chosen moment.
 */
#include "game/ui/top_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "game/boosts/experience.h"
#include "game/foundation/displayed_amount.h"
#include "game/persistence/player.h"
#include "game/ui/level_panel_ui.h"
#include "game/ui/panel_manager.h"
#include "game/ui/pulse_loop_animator.h"
#include "game/ui/top_bar_payment_animation.h"
#include "support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;

const std::string MONEY = " <sprite name=\"Money\">";
const std::string CRYSTALS = " <sprite name=\"Crystals\">";

class TopBarTest : public ::testing::Test {
protected:
    void SetUp() override { game.Boot(); }
    // One test raises the time scale to 4; this puts it back even when a test stops early at a
    // failed assertion.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    static TopBar& bar() { return TopBar::Instance(); }
    static bool LevelButtonShown() { return bar().levelButton->activeSelf(); }
    static float Scale(const engine::Object& object) { return object.transform().localScale().x; }

    GameHarness game;
};

TEST_F(TopBarTest, ShowsTheWalletFromStartAndFollowsEveryChange) {
    EXPECT_EQ(bar().money->text, "0" + MONEY);
    EXPECT_EQ(bar().crystals->text, "0" + CRYSTALS);
    EXPECT_EQ(bar().level->text, "LVL 1");
    EXPECT_EQ(bar().moneyProfitRate->text, "0.00" + MONEY + "/s");  // no drill earns anything
    EXPECT_EQ(bar().levelProgressbar->value(), 0);
    EXPECT_FALSE(LevelButtonShown());

    Player::AddMoney(1234);
    Player::SetCrystals(48);
    Player::AddExperience(20);
    // 1234 is shown in thousands with one decimal, as 1.2. The first level's threshold is 50, so
    // 20 experience fills 20 / 50 = 0.4 of the bar.
    EXPECT_EQ(bar().money->text, "1.2" + DisplayedAmount::GetSmallerLetter("K") + MONEY);
    EXPECT_EQ(bar().crystals->text, "48" + CRYSTALS);
    EXPECT_FLOAT_EQ(bar().levelProgressbar->value(), 0.4f);
    Player::SetLevel(12);
    EXPECT_EQ(bar().level->text, "LVL 12");
}

TEST_F(TopBarTest, TheLevelButtonShowsWhileTheBarIsFullAndHidesWhenTheLevelIsTaken) {
    Player::AddExperience(49);
    EXPECT_FALSE(LevelButtonShown());
    Player::AddExperience(30);  // past the threshold of 50: held there
    EXPECT_TRUE(LevelButtonShown());
    EXPECT_EQ(bar().levelProgressbar->value(), 1);

    // The bar held 50 of the 79 experience added, so the next level starts at exactly 0; a carried
    // surplus of 29 would show here.
    Experience::Instance().AddLevel();
    EXPECT_FALSE(LevelButtonShown());
    EXPECT_EQ(bar().level->text, "LVL 2");
    EXPECT_EQ(bar().levelProgressbar->value(), 0);

    Player::AddExperience(50);  // the bar of level 2 runs from 50 to 100
    EXPECT_TRUE(LevelButtonShown());
}

// A finger's tap on the middle of a widget.
void Tap(const engine::Object& widget) {
    const engine::Rect rect = engine::RectOf(widget).rect();
    // The rectangle is in the widget's own space, so its centre is mapped to the screen, where the
    // pointer moves. The widget must have such a mapping, as the result is dereferenced at once.
    const engine::Vector2 centre = engine::UiTree::ToScreen(widget)->Apply(rect.Center());
    engine::Input::PressPointer(engine::Input::MOUSE, centre);
    engine::Input::ReleasePointer(engine::Input::MOUSE, centre);
}

TEST_F(TopBarTest, TheLevelButtonOpensTheLevelPanelWhoseRewardFliesIntoTheMoney) {
    Player::AddExperience(50);
    Tap(*bar().levelButton);
    game.Frames(1);
    // Stops the test if no panel opened, as front() below needs one to return.
    ASSERT_TRUE(PanelManager::Instance().IsPanelVisible(Panel::Level));

    game.Advance(1);  // the panel has slid in
    auto* content = engine::Runtime::FindObjectsOfType<LevelPanelUI>().front();
    Tap(content->take->object());
    game.Frames(1);
    EXPECT_EQ(Player::money(), 500);
    EXPECT_FALSE(LevelButtonShown());
    EXPECT_EQ(engine::Runtime::FindObjectsOfType<TopBarPaymentAnimation>().size(), 1u);
    game.Advance(0.5);
    EXPECT_GT(Scale(bar().money->object()), 1.2f);
}

TEST_F(TopBarTest, TheLevelButtonBeckonsEndlesslyWithoutDrifting) {
    engine::Object& button = *bar().levelButton;
    constexpr int CYCLE_FRAMES = 42;  // 0.7 s
    std::vector<engine::Vector2> positions;
    float largest = 1;
    // Fifteen cycles make 630 frames, or 10.5 s. No experience was added, so the button is still
    // hidden, and its movement is sampled all the same.
    for (int frame = 0; frame < CYCLE_FRAMES * 15; ++frame) {
        game.Frames(1);
        positions.push_back(engine::RectOf(button).anchoredPosition());
        largest = std::max(largest, Scale(button));
    }
    // Every cycle retraces the last one: a move of at most (-10, -5) from where the button rests.
    for (size_t i = CYCLE_FRAMES; i < positions.size(); ++i) {
        ASSERT_NEAR(positions[i].x, positions[i - CYCLE_FRAMES].x, 1e-3) << i;
        ASSERT_NEAR(positions[i].y, positions[i - CYCLE_FRAMES].y, 1e-3) << i;
    }
    // The horizontal swing is measured between its two extremes, so the resting position need not
    // be known.
    const auto [left, right] =
        std::minmax_element(positions.begin(), positions.end(), [](auto a, auto b) { return a.x < b.x; });
    EXPECT_NEAR(right->x - left->x, 10, 0.1);
    EXPECT_GT(largest, 1.15f);
    EXPECT_LE(largest, 1.18f);
    EXPECT_NE(bar().levelButtonText->color, engine::Color(1, 1, 1));
}

TEST_F(TopBarTest, APulseSwellsTheAmountAndComesBackToItsScaleEvenWhenRepeated) {
    engine::Object& money = bar().money->object();
    bar().PulseMoney();
    game.Advance(0.5);
    EXPECT_NEAR(Scale(money), 1.25f, 0.01f);
    game.Advance(0.25);
    // The first pulse is 0.75 s old here. If the second took the swollen scale as its base, it
    // would peak above 1.25 and settle above 1.
    bar().PulseMoney();  // again, mid-swell
    game.Advance(0.5);
    EXPECT_NEAR(Scale(money), 1.25f, 0.01f);
    game.Advance(1.55);
    EXPECT_EQ(Scale(money), 1);

    bar().PulseCrystals();
    game.Advance(2.1);
    EXPECT_EQ(Scale(bar().crystals->object()), 1);
}

// The free-crystals button pulses in real time: super speed makes its clock four times faster and
// the speed correction four times slower.
TEST_F(TopBarTest, TheCrystalsButtonPulsesWhileSwitchedOnAtTheSameRealSpeedUnderSuperSpeed) {
    engine::Object& button = bar().getFreeCrystals->object();
    const float period = bar().getFreeCrystals->period;
    // A new game's free crystals wait to be claimed, so it pulses from the start.
    bar().StartOrStopGetFreeCrystalsAnimation(false);
    // One period lets the running pulse finish; the extra half lands where a pulse still going
    // would be at its peak.
    game.Advance(period);
    game.Advance(period / 2);
    EXPECT_EQ(Scale(button), 1);

    bar().StartOrStopGetFreeCrystalsAnimation(true);
    game.Advance(period / 2);
    const float peak = Scale(button);
    EXPECT_GT(peak, 1.15f);

    // A quarter of a real pulse later it is half way down, not a whole game-time pulse further on.
    engine::Time::SetTimeScale(4);
    bar().UpdateGetFreeCrystalsButtonAnimationSpeed();
    // At scale 4 a quarter period of real time is a whole period of game time. With a peak of 1.2,
    // say, half way down is 1 + 0.2 / 2 = 1.1.
    game.Advance(period / 4);
    EXPECT_NEAR(Scale(button), 1 + (peak - 1) / 2, 0.02f);

    bar().StartOrStopGetFreeCrystalsAnimation(false);
    // Stopped half way down, the pulse gets a period to run out and must then rest at exactly 1.
    game.Advance(period);
    EXPECT_EQ(Scale(button), 1);
    EXPECT_FALSE(bar().getFreeCrystals->isPulsing());
}

}  // namespace
}  // namespace game
