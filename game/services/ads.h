#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/foundation/date_time.h"
#include "game/foundation/notification.h"
#include "game/foundation/singleton.h"
#include "game/services/ad_network_client.h"

namespace game {

// Keeps one rewarded ad loaded, tells the game when one can be watched, shows it on request and
// grants the caller's reward only when the player watched it to the end; shows the banner and
// tells the layout its height. Every check and pause here is in real time: super speed does not
// hurry an ad.
//
// The ad network may answer any request at once or never; the game never waits on it.
class Ads : public Singleton<Ads> {
public:
    // Period of the availability check, in real seconds.
    static constexpr float CHECK_FREQUENCY = 1.0f;
    // A failed banner is asked for again after a pause that doubles from the first to the longest
    // and starts over once a banner loads.
    static constexpr float FIRST_BANNER_RETRY_SECONDS = 1;
    static constexpr float LONGEST_BANNER_RETRY_SECONDS = 60;
    // How long after an ad WasAdJustShown stays true.
    static constexpr double JUST_SHOWN_SECONDS = 60;

    // The settings that override the identifiers below.
    static constexpr const char* APP_ID_SETTING = "appID";
    static constexpr const char* REWARDED_AD_UNIT_ID_SETTING = "rewardedAdUnitID";
    static constexpr const char* BANNER_AD_UNIT_ID_SETTING = "bannerAdUnitID";

    // The network's identifiers of this build, set by the scene; a setting of the same name
    // replaces each when Ads wakes. A wrong one only makes loads fail.
    std::string appID;
    std::string rewardedAdUnitID;
    std::string bannerAdUnitID;

    // Told the banner's height in screen pixels each time a banner loads.
    Notification<float> OnBannerLoaded;
    // A rewarded ad became available or stopped being so: every watch button looks again.
    static inline Notification<> availabilityChanged{"event listener"};

    // Shows the rewarded ad. `onFinished` runs once, after the ad closed, and only when the player
    // earned the reward; with no ad loaded nothing is shown and it never runs. While another ad is
    // on screen the request is turned down. With `adCanBeWatchedAgain` the close announces
    // availabilityChanged.
    void ShowAd(std::function<void()> onFinished, bool adCanBeWatchedAgain);
    // An ad is loaded and none is on screen.
    bool IsAdAvailable() const;
    // An ad is on screen.
    bool IsOn() const { return isShowing; }
    // An ad is on screen, or one started or closed less than a minute ago.
    bool WasAdJustShown() const;
    // The loaded banner's height in screen pixels; 0 before the first banner loads.
    float BannerHeight() const { return bannerHeight; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void CreateAndLoadAd();
    void LoadAd();
    void HandleAdLoaded(const RewardedAd* ad);
    void HandleAdFailedToLoad(const RewardedAd* ad, const std::string& error);
    void HandleRewardedAdWatched(const RewardedAd* ad);
    void HandleRewardedAdClosed(const RewardedAd* ad);
    void HandleAdFailedToShow(const RewardedAd* ad, const std::string& error);
    void AdResultCallback();
    engine::Routine CheckAvailability();

    void RequestBanner();
    void LoadBanner();
    void HandleBannerLoaded(const BannerView* banner);
    void HandleBannerFailedToLoad(const BannerView* banner, const std::string& error);
    engine::Routine RequestBannerAfter(float seconds);

    engine::Ref<AdNetworkClient> network;
    bool adWasAvailable = false;
    bool isShowing = false;
    DateTime adShown;
    std::function<void()> onFinished;
    bool adCanBeWatchedAgain = false;
    std::unique_ptr<RewardedAd> rewardedAd;
    // The ad replaced last, kept until the next replacement: it may still be inside the
    // notification that replaced it.
    std::unique_ptr<RewardedAd> retiredAd;
    std::unique_ptr<BannerView> bannerAd;
    bool adIsLoading = false;
    bool isWatched = false;
    // Failed loads in a row, so that a network that keeps failing is logged once, not every second.
    int failedLoadsInARow = 0;
    float bannerRetrySeconds = FIRST_BANNER_RETRY_SECONDS;
    engine::RoutineHandle bannerRetry;
    float bannerHeight = 0;
};

}  // namespace game
