#include "game/services/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "game/foundation/random_functions.h"
#include "game/persistence/save_game.h"
#include "game/services/ads.h"
#include "game/services/house_ad_card.h"
#include "support/event_recorder.h"
#include "support/game_harness.h"

namespace game {
namespace {

// The game scene with the build's own network, as a player meets it.
class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    // The settings go in before the game boots, so the network finds them as it starts. Every call
    // looks the network up again, because tests that boot more than once would otherwise keep a
    // pointer to an earlier one.
    void Boot(std::vector<std::pair<std::string, std::string>> settings = {}) {
        for (const auto& [name, value] : settings) engine::Settings::Set(name, value);
        game.Boot();
        network = engine::Runtime::FindObjectsOfType<SimulatedAdNetwork>().front();
    }
    void TearDown() override {
        engine::Settings::Clear();
        engine::Time::SetTimeScale(1);
        engine::Input::Reset();
    }
    static Ads& ads() { return Ads::Instance(); }
    HouseAdCard& card() { return *network->card; }
    bool bannerShown() { return network->banner->activeInHierarchy(); }

    // A finger on the middle of a widget, as the player would tap it.
    void Tap(const engine::Object& widget) {
        // The centre is in the widget's own coordinates and has to be converted to the screen
        // position that the pointer input takes. Press and release each get a frame of their own,
        // so the game sees both.
        const engine::Vector2 at =
            engine::UiTree::ToScreen(widget)->Apply(engine::RectOf(widget).rect().Center());
        engine::Input::PressPointer(engine::Input::MOUSE, at);
        game.Frames(1);
        engine::Input::ReleasePointer(engine::Input::MOUSE, at);
        game.Frames(1);
    }
    engine::Object& CloseButton() { return *network->card->object().Find("Close"); }

    testing::GameHarness game;
    SimulatedAdNetwork* network = nullptr;
    int rewards = 0;
};

TEST_F(SimulatedAdNetworkTest, LoadsTakeTheirRealTimeWhateverTheTimeScale) {
    Boot({{"adLoadSeconds", "3"}, {"adFillRate", "1"}});
    engine::Time::SetTimeScale(4);
    // The two steps end at 2.9 and 3.1 s, either side of the 3 s load. A load timed by the game's
    // clock, four times as fast, would be done after 0.75 s.
    game.Advance(2.9);
    EXPECT_FALSE(ads().IsAdAvailable());
    EXPECT_FALSE(bannerShown());
    game.Advance(0.2);
    EXPECT_TRUE(ads().IsAdAvailable());
    EXPECT_TRUE(bannerShown());
    EXPECT_FLOAT_EQ(ads().BannerHeight(), 75);  // 150 of the 1080 units, on a 540-pixel-wide screen
}

TEST_F(SimulatedAdNetworkTest, TheCardCountsDownRealSecondsAndPaysOnlyWhenItEndedBeforeTheClose) {
    Boot({{"adLoadSeconds", "0.5"}, {"adFillRate", "1"}, {"adWatchSeconds", "5"}});
    game.Advance(1);
    engine::Time::SetTimeScale(4);
    // Our ad plays inside the game: to the game it is no trip to the background.
    auto* pauses = testing::EventRecorder::Listen(SaveGame::applicationPauseOrQuit);

    ads().ShowAd([this] { ++rewards; }, true);
    ASSERT_TRUE(card().isShown());
    EXPECT_EQ(card().countdownText->text, "Reward in 5 s");
    // The card lies over everything: a tap in the middle of the screen lands on it.
    EXPECT_EQ(engine::UiTree::Raycast({270, 480}).front()->object().name(), "Backdrop");
    game.Advance(4.8);
    EXPECT_EQ(card().countdownText->text, "Reward in 1 s");
    // The ad plays in the running game; the availability check must not reload it meanwhile.
    EXPECT_TRUE(ads().IsOn());
    Tap(CloseButton());
    EXPECT_FALSE(card().isShown());
    EXPECT_EQ(rewards, 0);

    game.Advance(1);
    ASSERT_TRUE(ads().IsAdAvailable());
    ads().ShowAd([this] { ++rewards; }, true);
    game.Advance(5.1);
    EXPECT_EQ(card().countdownText->text, "Reward earned!");
    EXPECT_EQ(rewards, 0) << "paid when the player closes the ad, not before";
    game.Advance(20);
    Tap(CloseButton());
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads().IsOn());
    game.Advance(10);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(pauses->heard, 0);
}

TEST_F(SimulatedAdNetworkTest, FillRateDecidesEachLoadAndTheSeedRepeatsThem) {
    // Returns the seconds at which an ad was ready, such as "0 3 4 ", so that two runs compare as
    // strings. The seed is set before Boot so that draws made while booting follow it too.
    auto availableSeconds = [this](uint64_t seed) {
        testing::GameHarness run;
        RandomFunctions::Seed(seed);
        Boot({{"adLoadSeconds", "0"}, {"adFillRate", "0.5"}});
        std::string seconds;
        for (int second = 0; second < 40; ++second) {
            if (ads().IsAdAvailable()) {
                seconds += std::to_string(second) + " ";
                // Showing and closing the ad uses it up, so the next second's answer depends on
                // another load.
                ads().ShowAd([] {}, true);
                card().Close();
            }
            run.Advance(1);
        }
        return seconds;
    };
    const std::string first = availableSeconds(5);
    EXPECT_EQ(availableSeconds(5), first);
    EXPECT_NE(availableSeconds(6), first);
    // Some loads fill and some do not.
    EXPECT_GT(first.size(), 10u);
    EXPECT_LT(first.size(), 40u * 3);
}

TEST_F(SimulatedAdNetworkTest, LoadsThatNeverFill) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> settings;
        bool bannerLoads;
    };
    // A fill rate of zero or a foreign application id stops both kinds of ad. A foreign rewarded
    // unit stops only the rewarded one, so the banner still appears.
    const Case cases[] = {
        {"no fill", {{"adFillRate", "0"}}, false},
        {"another application", {{"appID", "someone-else"}}, false},
        {"another rewarded unit", {{"rewardedAdUnitID", "stratum-house/other"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::GameHarness run;
        Boot(c.settings);
        for (int second = 0; second < 60; ++second) {
            ads().ShowAd([this] { ++rewards; }, true);
            run.Advance(1);
        }
        EXPECT_FALSE(card().isShown());
        EXPECT_EQ(rewards, 0);
        EXPECT_EQ(bannerShown(), c.bannerLoads);
        // Boot only adds settings. Without this the fill rate of 0 from the first case would still
        // hold in the last and keep its banner away.
        engine::Settings::Clear();
    }
}

TEST_F(SimulatedAdNetworkTest, BadSettingsAreLoggedAndTheDefaultsUsed) {
    // One value is a number out of range, the other no number at all. Each is logged once, and the
    // count of two also means that nothing else in the boot logged an error.
    Boot({{"adFillRate", "2"}, {"adLoadSeconds", "soon"}});
    EXPECT_FLOAT_EQ(network->fillRate, 0.9f);
    EXPECT_FLOAT_EQ(network->loadSeconds, 2);
    EXPECT_EQ(game.log().Count(engine::LogLevel::Error), 2u);
}

}  // namespace
}  // namespace game
