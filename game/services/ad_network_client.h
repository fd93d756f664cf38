#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/component.h"

namespace game {

// How a network delivers a notification of its ads and banners: the handler is copied first, so
// the ad (and the handler with it) may be destroyed while it runs.
template <class Handler, class... Args>
void CallAdHandler(const Handler& handler, Args&&... args) {
    if (Handler copy = handler) copy(std::forward<Args>(args)...);
}

// One rewarded ad of the ad network: loaded once, shown once, then dropped for a new one.
// Notifications arrive on the main thread, possibly from inside the call that caused them (a
// network may answer at once), and the ad may be destroyed from inside any of them.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    std::function<void()> onAdLoaded;
    std::function<void(const std::string& error)> onAdFailedToLoad;
    // The player watched long enough to earn the reward; comes before onAdClosed.
    std::function<void()> onUserEarnedReward;
    std::function<void()> onAdClosed;
    // Show() could not put the ad on screen; it will not close either.
    std::function<void(const std::string& error)> onAdFailedToShow;

    // Loads with a default request; the answer is onAdLoaded or onAdFailedToLoad.
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Puts the loaded ad on screen; an ad that is not loaded is not shown.
    virtual void Show() = 0;
};

// A banner of the standard size at the bottom of the screen, shown from when it loads until it is
// destroyed. The same rules for notifications as for RewardedAd.
class BannerView {
public:
    virtual ~BannerView() = default;

    std::function<void()> onAdLoaded;
    std::function<void(const std::string& error)> onAdFailedToLoad;

    virtual void Load() = 0;
    // Its height in screen pixels once loaded.
    virtual float GetHeightInPixels() const = 0;
};

// The ad network's client library as the game uses it. A scene holds one; Ads talks to the first
// it finds. A phone build puts its network's library behind this; the desktop build ships
// SimulatedAdNetwork. Ads and banners it creates may outlive it: they must then stay silent.
class AdNetworkClient : public engine::Component {
public:
    virtual void Initialize(const std::string& appId) = 0;
    // Asks the platform to pause the game while a shown ad sends it to the background, on the
    // platforms where an ad does that.
    virtual void SetPauseOnBackground(bool pause) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId) = 0;
};

}  // namespace game
