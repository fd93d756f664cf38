#include "game/services/ads.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/persistence/save_game.h"
#include "game/services/sounds.h"

namespace game {

namespace {
void AnnounceAvailability() {
    Ads::availabilityChanged.Invoke();
}
}  // namespace

void Ads::Awake() {
    const auto found = engine::Runtime::FindObjectsOfType<AdNetworkClient>();
    if (found.empty()) {
        engine::Log::Warning("Ads: there is no ad network in the scene; no ad will be offered.");
        return;
    }
    network = found.front();
    appID = engine::Settings::Get(APP_ID_SETTING, appID);
    rewardedAdUnitID = engine::Settings::Get(REWARDED_AD_UNIT_ID_SETTING, rewardedAdUnitID);
    bannerAdUnitID = engine::Settings::Get(BANNER_AD_UNIT_ID_SETTING, bannerAdUnitID);

    network->Initialize(appID);
    network->SetPauseOnBackground(true);
    CreateAndLoadAd();
    RequestBanner();
    StartRoutine(CheckAvailability());
}

void Ads::OnDestroy() {
    // Dropping them takes the banner off the screen and silences whatever was still loading.
    bannerAd.reset();
    rewardedAd.reset();
    retiredAd.reset();
    onFinished = nullptr;
}

// Quitting closes the ad on screen as its close button would: one watched to its end still pays.
// The store's last commit has run by now, so the reward is committed here.
void Ads::OnApplicationQuit() {
    if (!isShowing || !isWatched) return;
    engine::Log::Info("Ads: the game quits over a watched ad.");
    HandleRewardedAdClosed(rewardedAd.get());
    SaveGame::ForceInstantCommit();
}

void Ads::ShowAd(std::function<void()> finished, bool canBeWatchedAgain) {
    // A second request while an ad is on screen would take over the reward of the first.
    if (isShowing) {
        engine::Log::Warning("Ads: an ad is already on screen; the new request is turned down.");
        return;
    }
    isWatched = false;
    adShown = DateTime::UtcNow();
    onFinished = std::move(finished);
    adCanBeWatchedAgain = canBeWatchedAgain;
    if (rewardedAd && rewardedAd->IsLoaded()) {
        isShowing = true;
        engine::Log::Info("Ads: showing a rewarded ad.");
        rewardedAd->Show();
    } else {
        engine::Log::Info("Ads: no rewarded ad is loaded; nothing is shown.");
        onFinished = nullptr;
    }
    AnnounceAvailability();
}

bool Ads::IsAdAvailable() const {
    return rewardedAd && rewardedAd->IsLoaded() && !isShowing;
}

bool Ads::WasAdJustShown() const {
    return isShowing || (DateTime::UtcNow() - adShown).TotalSeconds() < JUST_SHOWN_SECONDS;
}

void Ads::CreateAndLoadAd() {
    if (!network) return;
    retiredAd = std::move(rewardedAd);
    rewardedAd = network->CreateRewardedAd(rewardedAdUnitID);
    if (!rewardedAd) {
        engine::Log::Error("Ads: the ad network made no rewarded ad; asking again in a second.");
        adIsLoading = false;
        return;
    }
    const RewardedAd* ad = rewardedAd.get();
    rewardedAd->onAdClosed = [this, ad] { HandleRewardedAdClosed(ad); };
    rewardedAd->onUserEarnedReward = [this, ad] { HandleRewardedAdWatched(ad); };
    rewardedAd->onAdFailedToLoad = [this, ad](const std::string& error) { HandleAdFailedToLoad(ad, error); };
    rewardedAd->onAdLoaded = [this, ad] { HandleAdLoaded(ad); };
    rewardedAd->onAdFailedToShow = [this, ad](const std::string& error) { HandleAdFailedToShow(ad, error); };
    LoadAd();
}

void Ads::LoadAd() {
    adIsLoading = true;
    rewardedAd->Load();
}

// The handlers hear only the current ad: a replaced one that still speaks is ignored.
void Ads::HandleAdLoaded(const RewardedAd* ad) {
    if (ad != rewardedAd.get()) return;
    adIsLoading = false;
    failedLoadsInARow = 0;
    engine::Log::Info("Ads: a rewarded ad has loaded.");
    AnnounceAvailability();
}

void Ads::HandleAdFailedToLoad(const RewardedAd* ad, const std::string& error) {
    if (ad != rewardedAd.get()) return;
    adIsLoading = false;
    // The availability check asks again within a second, for as long as it takes.
    ++failedLoadsInARow;
    engine::Log::Write(failedLoadsInARow == 1 ? engine::LogLevel::Info : engine::LogLevel::Debug,
                       "Ads: a rewarded ad failed to load (" + error + "), " +
                           std::to_string(failedLoadsInARow) + " in a row; trying again.");
    AnnounceAvailability();
}

void Ads::HandleRewardedAdWatched(const RewardedAd* ad) {
    if (ad != rewardedAd.get() || !isShowing) return;
    engine::Log::Info("Ads: the player earned the reward.");
    isWatched = true;
}

void Ads::HandleRewardedAdClosed(const RewardedAd* ad) {
    if (ad != rewardedAd.get() || !isShowing) return;
    CreateAndLoadAd();
    AdResultCallback();
    // Taken out first: the reward runs once even if it asks for another ad.
    std::function<void()> reward = std::move(onFinished);
    onFinished = nullptr;
    const bool watched = std::exchange(isWatched, false);
    engine::Log::Info(watched ? "Ads: the ad was watched to the end; granting the reward."
                              : "Ads: the ad was closed before its end; no reward.");
    if (!watched || !reward) return;
    Sounds::AdRewarded();
    reward();
}

// An ad that never reached the screen never closes: end it here as one closed early, or no ad
// would be offered again.
void Ads::HandleAdFailedToShow(const RewardedAd* ad, const std::string& error) {
    if (ad != rewardedAd.get() || !isShowing) return;
    engine::Log::Warning("Ads: the rewarded ad could not be shown (" + error + "); no reward.");
    CreateAndLoadAd();
    AdResultCallback();
    onFinished = nullptr;
    isWatched = false;
}

void Ads::AdResultCallback() {
    adShown = DateTime::UtcNow();
    adWasAvailable = false;
    isShowing = false;
    if (adCanBeWatchedAgain) AnnounceAvailability();
}

engine::Routine Ads::CheckAvailability() {
    while (true) {
        co_await WaitForSecondsPool::Get(CHECK_FREQUENCY, true);
        const bool loaded = rewardedAd && rewardedAd->IsLoaded();
        if (!adWasAvailable && loaded && !isShowing) {
            adWasAvailable = true;
            AnnounceAvailability();
        } else if (!loaded && !adIsLoading && !isShowing) {
            // Never while an ad is on screen: our ad plays inside the running game, and a new
            // ad would drop the one being watched together with its reward.
            CreateAndLoadAd();
        }
    }
}

void Ads::RequestBanner() {
    if (!network) return;
    bannerAd.reset();
    bannerAd = network->CreateBanner(bannerAdUnitID);
    if (!bannerAd) {
        engine::Log::Error("Ads: the ad network made no banner.");
        return;
    }
    const BannerView* banner = bannerAd.get();
    bannerAd->onAdLoaded = [this, banner] { HandleBannerLoaded(banner); };
    bannerAd->onAdFailedToLoad = [this, banner](const std::string& error) {
        HandleBannerFailedToLoad(banner, error);
    };
    LoadBanner();
}

void Ads::LoadBanner() {
    bannerAd->Load();
}

void Ads::HandleBannerLoaded(const BannerView* banner) {
    if (banner != bannerAd.get()) return;
    bannerRetrySeconds = FIRST_BANNER_RETRY_SECONDS;
    bannerHeight = bannerAd->GetHeightInPixels();
    engine::Log::Info("Ads: the banner has loaded, " + std::to_string(std::lround(bannerHeight)) +
                      " px high.");
    OnBannerLoaded.Invoke(bannerHeight);
}

// Asking again at once would spin the frame against a network that fails at once.
void Ads::HandleBannerFailedToLoad(const BannerView* banner, const std::string& error) {
    if (banner != bannerAd.get() || bannerRetry) return;
    engine::Log::Info("Ads: the banner failed to load (" + error + "); asking again in " +
                      std::to_string(static_cast<int>(bannerRetrySeconds)) + " s.");
    bannerRetry = StartRoutine(RequestBannerAfter(bannerRetrySeconds));
    bannerRetrySeconds = std::min(bannerRetrySeconds * 2, LONGEST_BANNER_RETRY_SECONDS);
}

engine::Routine Ads::RequestBannerAfter(float seconds) {
    for (float waited = 0; waited < seconds; waited += engine::Time::unscaledDeltaTime()) {
        co_await engine::NextFrame();
    }
    bannerRetry = {};
    RequestBanner();
}

}  // namespace game
