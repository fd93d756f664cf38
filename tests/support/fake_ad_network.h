#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/services/ad_network_client.h"

namespace game::testing {

// An ad network for tests that answers at once: a load is answered inside the call that starts
// it (with an ad, or with "no fill"), unless the test holds the answers back to play a slow
// network. A shown ad stays on screen until the test has the player watch it to the end or
// close it early. Like some real libraries it still calls a shown ad loaded.
class FakeAdNetwork : public AdNetworkClient {
public:
    enum class Answer { Fill, Fail, Hold };

    // Puts a fake on an object kept across scene loads, where the game scene's Ads finds it.
    static FakeAdNetwork* Install();

    Answer rewardedAnswer = Answer::Fill;
    Answer bannerAnswer = Answer::Fill;
    float bannerHeight = 150;
    // Shows fail: the ad reports that it could not reach the screen.
    bool failShows = false;

    // What the game asked of it.
    std::string appId;
    bool pauseOnBackground = false;
    int rewardedLoads = 0;
    int bannerLoads = 0;
    int shows = 0;
    // Real seconds (Time::unscaledTime) at which each banner load was asked for.
    std::vector<float> bannerLoadTimes;

    // An ad the game showed is on screen and not yet closed.
    bool IsShowing() const { return _showing != 0; }
    // The player on the ad on screen.
    void WatchToTheEnd();
    void EarnReward();
    void Close();
    // Answers every held load of one kind.
    void AnswerHeldRewardedLoads(bool fill);
    void AnswerHeldBannerLoads(bool fill);
    // Every live banner reports a failed load, as a banner whose refresh found no ad does.
    void FailBanners();
    // The banners the game has and has not destroyed.
    int LiveBanners() const;

    void Initialize(const std::string& id) override { appId = id; }
    void SetPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId) override;

private:
    class Ad;
    class Banner;

    uint64_t _nextId = 1;
    std::map<uint64_t, Ad*> _ads;
    std::map<uint64_t, Banner*> _banners;
    uint64_t _showing = 0;
};

}  // namespace game::testing
