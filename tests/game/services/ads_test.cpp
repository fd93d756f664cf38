#include "game/services/ads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/world/screen.h"
#include "game/services/ad_button.h"
#include "game/services/adjust_with_ad_banner.h"
#include "support/event_recorder.h"
#include "support/fake_ad_network.h"
#include "support/game_harness.h"

namespace game {
namespace {

using testing::FakeAdNetwork;

// Tests that need the network to answer in a special way from the start install the fake
// themselves and call game.Boot() directly, because Boot() below leaves no room between the two
// steps.
class AdsTest : public ::testing::Test {
protected:
    // The fake goes in before the game boots, since booting already starts the network and asks
    // for the first rewarded ad and banner.
    void Boot() {
        fake = FakeAdNetwork::Install();
        game.Boot();
    }
    static Ads& ads() { return Ads::Instance(); }

    testing::GameHarness game;
    FakeAdNetwork* fake = nullptr;
    int rewards = 0;
    // The callback counts into the fixture's rewards, so a second payment for one ad shows up as
    // 2.
    std::function<void()> Reward() {
        return [this] { ++rewards; };
    }
};

TEST_F(AdsTest, StartsTheNetworkWithTheBuildsIdentifiers) {
    Boot();
    EXPECT_EQ(fake->appId, "stratum-house");
    EXPECT_TRUE(fake->pauseOnBackground);
    EXPECT_EQ(fake->rewardedLoads, 1);
    EXPECT_EQ(fake->bannerLoads, 1);
    EXPECT_TRUE(ads().IsAdAvailable());
    EXPECT_FLOAT_EQ(ads().BannerHeight(), 150);
}

TEST_F(AdsTest, WatchedAdPaysOnceAfterANewLoadAndTheAvailabilityEvent) {
    Boot();
    auto* heard = testing::EventRecorder::Listen(Ads::availabilityChanged);
    int loadsWhenPaid = 0, eventsWhenPaid = 0;
    ads().ShowAd(
        [&] {
            ++rewards;
            loadsWhenPaid = fake->rewardedLoads;
            eventsWhenPaid = heard->heard;
        },
        true);
    ASSERT_TRUE(fake->IsShowing());
    EXPECT_TRUE(ads().IsOn());
    EXPECT_EQ(heard->heard, 1);
    // The network still calls the shown ad loaded, yet no second one may be offered over it.
    EXPECT_FALSE(ads().IsAdAvailable());
    // An ad may play for as long as the player likes: nothing reloads it away meanwhile.
    game.Advance(30);
    EXPECT_EQ(fake->rewardedLoads, 1);
    ASSERT_TRUE(fake->IsShowing());

    fake->WatchToTheEnd();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(loadsWhenPaid, 2);
    EXPECT_GT(eventsWhenPaid, 1);
    EXPECT_FALSE(ads().IsOn());
    EXPECT_TRUE(ads().IsAdAvailable());
    game.Advance(5);
    fake->Close();
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, RequestWhileAnAdPlaysIsTurnedDown) {
    Boot();
    bool secondPaid = false;
    ads().ShowAd(Reward(), true);
    ads().ShowAd([&] { secondPaid = true; }, true);
    EXPECT_EQ(fake->shows, 1);
    fake->WatchToTheEnd();
    EXPECT_EQ(rewards, 1);
    // The second request is dropped, not queued: its callback stays silent even after the first ad
    // has ended.
    EXPECT_FALSE(secondPaid);
}

TEST(AdsEnds, AnAdThatEndsUnwatchedPaysNothingAndTheNextStartsClean) {
    struct Case {
        const char* name;
        bool showFails;
    };
    for (const Case& c : {Case{"closed early", false}, Case{"could not be shown", true}}) {
        SCOPED_TRACE(c.name);
        // Each case boots a game of its own, so nothing is left over from the case before.
        testing::GameHarness game;
        FakeAdNetwork* fake = FakeAdNetwork::Install();
        game.Boot();
        int rewards = 0;
        fake->failShows = c.showFails;
        Ads::Instance().ShowAd([&] { ++rewards; }, true);
        fake->Close();
        EXPECT_EQ(rewards, 0);
        EXPECT_FALSE(Ads::Instance().IsOn());
        // Nothing earned carries over: the next ad pays its own reward, once.
        fake->failShows = false;
        // The wait gives the service time to load the next ad, which the check below requires
        // before going on.
        game.Advance(1.1);
        ASSERT_TRUE(Ads::Instance().IsAdAvailable());
        Ads::Instance().ShowAd([&] { ++rewards; }, true);
        // The second ad is closed unwatched as well, so the single reward at the end can only come
        // from the third.
        fake->Close();
        EXPECT_EQ(rewards, 0);
        game.Advance(1.1);
        Ads::Instance().ShowAd([&] { ++rewards; }, true);
        fake->WatchToTheEnd();
        EXPECT_EQ(rewards, 1);
    }
}

TEST_F(AdsTest, AnAdWasJustShownWhileOnScreenAndForAMinuteAfter) {
    Boot();
    EXPECT_FALSE(ads().WasAdJustShown());
    ads().ShowAd(Reward(), true);
    // Ninety seconds is longer than the minute of grace, so the answer here depends on the ad
    // still being on screen. After it ends, 59.5 seconds lie inside the minute and 60.5 outside.
    game.Advance(90);
    EXPECT_TRUE(ads().WasAdJustShown());
    fake->WatchToTheEnd();
    game.Advance(59.5);
    EXPECT_TRUE(ads().WasAdJustShown());
    game.Advance(1);
    EXPECT_FALSE(ads().WasAdJustShown());
}

TEST_F(AdsTest, AdButtonIsPressableExactlyWhileAnAdCanBeWatched) {
    Boot();
    engine::Button* button = engine::Ui::CreateButton(nullptr, "Watch", "ui/button_buy", {200, 80});
    engine::Text* offer = engine::Ui::CreateText(&button->object(), "Label", "x2", 40, {200, 80});
    auto* adButton = button->object().AddComponent<AdButton>();
    adButton->offer = {&offer->object()};
    button->onClick.AddListener([this] { ads().ShowAd(Reward(), true); });
    game.Frames(1);
    // Grey says why, on the button in place of its own words; the words come back as the button
    // turns on, by itself.
    const auto pressableAndSilent = [&] {
        const bool said = adButton->noAdLabel && adButton->noAdLabel->object().activeInHierarchy();
        if (said) {
            EXPECT_EQ(adButton->noAdLabel->text, AdButton::NO_AD_TEXT);
        }
        EXPECT_NE(button->interactable(), said) << "a grey button says why, a pressable one says nothing";
        EXPECT_NE(offer->object().activeInHierarchy(), said)
            << "the two texts are never drawn over each other";
        return button->interactable();
    };
    EXPECT_TRUE(pressableAndSilent());

    button->onClick.Invoke();
    EXPECT_FALSE(button->interactable());
    fake->rewardedAnswer = FakeAdNetwork::Answer::Hold;
    fake->WatchToTheEnd();
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(pressableAndSilent()) << "the next ad is still loading";
    fake->AnswerHeldRewardedLoads(true);
    EXPECT_TRUE(pressableAndSilent());

    // Without an ad the tap turns the button off and nothing else happens.
    fake->rewardedAnswer = FakeAdNetwork::Answer::Fail;
    button->onClick.Invoke();
    fake->Close();
    EXPECT_FALSE(button->interactable());
    adButton->UpdateButton();
    EXPECT_FALSE(pressableAndSilent());
}

TEST_F(AdsTest, BannerLiftsAnElementByItsHeightAndFivePercentOnce) {
    // With a height of 1500 the lift is 150 * 1.05 / 1500 = 0.105 of the screen, which takes the
    // anchor from 0.02 to 0.125.
    engine::Screen::SetSize(844, 1500);
    fake = FakeAdNetwork::Install();
    fake->bannerAnswer = FakeAdNetwork::Answer::Hold;
    game.Boot();
    engine::Object* area = engine::Ui::Create("Main area", nullptr);
    engine::RectTransform& rect = engine::RectOf(*area);
    rect.SetAnchors({0, 0.02f}, {1, 1});
    area->AddComponent<AdjustWithAdBanner>();
    EXPECT_FLOAT_EQ(rect.anchorMin().y, 0.02f);

    fake->AnswerHeldBannerLoads(true);
    EXPECT_FLOAT_EQ(rect.anchorMin().y, 0.02f + 150 * 1.05f / 1500);
    // The same height announced again must leave the anchor at 0.125. Adding to the current value
    // instead of the original one would give 0.23.
    ads().OnBannerLoaded.Invoke(150);
    EXPECT_FLOAT_EQ(rect.anchorMin().y, 0.02f + 150 * 1.05f / 1500);
    EXPECT_FLOAT_EQ(rect.anchorMin().x, 0);
    EXPECT_FLOAT_EQ(rect.anchorMax().y, 1);

    // One made after the banner came is lifted at once.
    engine::Object* late = engine::Ui::Create("Late", nullptr);
    engine::RectOf(*late).SetAnchors({0, 0}, {1, 1});
    late->AddComponent<AdjustWithAdBanner>();
    EXPECT_FLOAT_EQ(engine::RectOf(*late).anchorMin().y, 0.105f);
    engine::Screen::SetSize(540, 960);
}

TEST_F(AdsTest, FailedBannerIsAskedForAgainAfterAPauseThatGrowsToAMinute) {
    fake = FakeAdNetwork::Install();
    fake->bannerAnswer = FakeAdNetwork::Answer::Fail;
    game.Boot();
    game.Advance(600);
    std::vector<float> pauses;
    // Rounding the gaps to whole seconds hides the length of a frame.
    for (size_t i = 1; i < fake->bannerLoadTimes.size(); ++i)
        pauses.push_back(std::round(fake->bannerLoadTimes[i] - fake->bannerLoadTimes[i - 1]));
    // The first six pauses add up to 63 seconds and the eight of a minute bring it to 543. The
    // next load would fall at about 603, after the 600 played.
    EXPECT_EQ(pauses, (std::vector<float>{1, 2, 4, 8, 16, 32, 60, 60, 60, 60, 60, 60, 60, 60}));

    // A banner that loads starts the pauses over.
    fake->bannerAnswer = FakeAdNetwork::Answer::Fill;
    game.Advance(60);
    ASSERT_EQ(fake->LiveBanners(), 1);
    fake->bannerAnswer = FakeAdNetwork::Answer::Fail;
    const size_t before = fake->bannerLoadTimes.size();
    fake->FailBanners();
    // With the pauses started over, the loads come about 1 and 3 seconds after the failure, so 3.5
    // seconds hold exactly two, with 2 seconds between them.
    game.Advance(3.5);
    ASSERT_EQ(fake->bannerLoadTimes.size(), before + 2);
    EXPECT_NEAR(fake->bannerLoadTimes[before + 1] - fake->bannerLoadTimes[before], 2, 0.05);
}

// Bad networks: each plays for ten minutes with a player who keeps asking for ads.
TEST_F(AdsTest, NetworkThatNeverFillsNeverFreezesNorPays) {
    fake = FakeAdNetwork::Install();
    fake->rewardedAnswer = FakeAdNetwork::Answer::Fail;
    fake->bannerAnswer = FakeAdNetwork::Answer::Fail;
    game.Boot();
    for (int second = 0; second < 600; ++second) {
        ads().ShowAd(Reward(), true);
        game.Advance(1);
    }
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(fake->shows, 0);
    EXPECT_FALSE(ads().IsAdAvailable());
    // About one rewarded load a second, and the banner's few.
    EXPECT_NEAR(fake->rewardedLoads, 600, 2);
    // The pauses that double up to a minute allow about 15 loads in ten minutes, and the limit
    // leaves a little slack.
    EXPECT_LE(fake->bannerLoads, 17);
    EXPECT_FLOAT_EQ(ads().BannerHeight(), 0);
}

TEST_F(AdsTest, SlowNetworkIsNotAskedTwiceAndPaysOnlyOnceItDelivers) {
    fake = FakeAdNetwork::Install();
    fake->rewardedAnswer = FakeAdNetwork::Answer::Hold;
    game.Boot();
    for (int second = 0; second < 60; ++second) {
        ads().ShowAd(Reward(), true);
        game.Advance(1);
    }
    // Sixty requests came while the first load was unanswered, and none of them started another.
    EXPECT_EQ(fake->rewardedLoads, 1);
    EXPECT_EQ(fake->shows, 0);
    fake->AnswerHeldRewardedLoads(true);
    ads().ShowAd(Reward(), true);
    fake->WatchToTheEnd();
    // The earlier requests were not kept for later: only the one made after the ad arrived is
    // paid.
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, RandomNetworkAndPlayerNeverPayWithoutAWatchedAdNorTwice) {
    fake = FakeAdNetwork::Install();
    game.Boot();
    // The fixed seed repeats the same run each time, so a failure can be reproduced.
    std::mt19937 random(20261223);
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
    std::vector<int> paid;  // per request
    int watchedToTheEnd = 0;
    bool earned = false;  // by the player of the ad on screen
    for (int step = 0; step < 3000; ++step) {
        const int pick = std::uniform_int_distribution<int>(0, 2)(random);
        fake->rewardedAnswer = pick == 0   ? FakeAdNetwork::Answer::Fill
                               : pick == 1 ? FakeAdNetwork::Answer::Fail
                                           : FakeAdNetwork::Answer::Hold;
        fake->bannerAnswer = fake->rewardedAnswer;
        if (chance(0.2)) fake->AnswerHeldRewardedLoads(chance(0.5));
        if (chance(0.1)) fake->AnswerHeldBannerLoads(chance(0.5));
        if (chance(0.5)) {
            const size_t request = paid.size();
            paid.push_back(0);
            // The callback holds an index, not a pointer to its counter, because the vector may
            // move its elements as later requests are added.
            ads().ShowAd([&paid, request] { ++paid[request]; }, true);
        }
        if (fake->IsShowing()) {
            // An ad may stay on screen over several steps and report its reward more than once.
            // The flag merges those reports, and exchange clears it on closing so that the next ad
            // starts unearned.
            if (chance(0.5)) {
                fake->EarnReward();
                earned = true;
            }
            if (chance(0.7)) {
                if (std::exchange(earned, false)) ++watchedToTheEnd;
                fake->Close();
            }
        } else if (chance(0.1)) {
            fake->EarnReward();  // a stray notification with nothing on screen
            fake->Close();
        }
        game.Advance(std::uniform_real_distribution<double>(0, 2)(random));
    }
    int total = 0;
    for (int times : paid) {
        EXPECT_LE(times, 1);
        total += times;
    }
    // No request was paid twice, so equal totals mean that each watched ad paid and no other did.
    EXPECT_EQ(total, watchedToTheEnd);
    // Makes sure that the run really watched many ads; with none, the checks above would pass
    // without proving anything.
    EXPECT_GT(watchedToTheEnd, 50);
}

TEST(AdsWithoutNetwork, OffersNoAdAndNeverCallsBack) {
    testing::GameHarness game;
    // Placed with no network set, outside any scene.
    Ads& ads = *engine::Object::Create("Ads")->AddComponent<Ads>();
    bool called = false;
    ads.ShowAd([&] { called = true; }, true);
    game.Advance(5);
    EXPECT_FALSE(ads.IsAdAvailable());
    EXPECT_FALSE(ads.IsOn());
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace game
