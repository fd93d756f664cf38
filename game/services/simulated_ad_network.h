#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/services/ad_network_client.h"

namespace engine {
class Object;
}

namespace game {

class HouseAdCard;

// The ad network of the desktop build. It serves our own house ads as a network would: a load
// takes `loadSeconds` of real time and fills with the chance `fillRate` (otherwise it fails with
// "no fill"); a shown rewarded ad is the full-screen house ad card, which earns its reward when
// its countdown of `watchSeconds` ends before the player closes it; the banner is the house
// banner at the bottom of the screen. It answers only its own identifiers: loads for any other
// application or ad unit fail.
class SimulatedAdNetwork : public AdNetworkClient {
public:
    static constexpr const char* APP_ID = "stratum-house";
    static constexpr const char* REWARDED_AD_UNIT_ID = "stratum-house/rewarded";
    static constexpr const char* BANNER_AD_UNIT_ID = "stratum-house/banner";
    // The standard banner is 50 points high on a phone 360 points wide: 150 canvas units.
    static constexpr float BANNER_HEIGHT = 150;
    // The settings that tune it (`--set adFillRate=0.5`).
    static constexpr const char* LOAD_SECONDS_SETTING = "adLoadSeconds";
    static constexpr const char* FILL_RATE_SETTING = "adFillRate";
    static constexpr const char* WATCH_SECONDS_SETTING = "adWatchSeconds";

    float loadSeconds = 2;
    float fillRate = 0.9f;
    float watchSeconds = 5;
    // Scene widgets: the card on the ad canvas and the banner on the banner canvas, both hidden
    // until there is something to show.
    engine::Ref<HouseAdCard> card;
    engine::Ref<engine::Object> banner;

    SimulatedAdNetwork();

    void Initialize(const std::string& appId) override;
    // Our ads play inside the game's own window, which never goes to the background for them:
    // there is nothing to pause.
    void SetPauseOnBackground(bool) override {}
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId) override;

    void Update() override;
    void OnDestroy() override;

private:
    // What this network's rewarded ads and banners have in common: an entry in its table, so that
    // a load, a countdown or a close that ends after its ad was dropped reaches nobody.
    class Request;
    class HouseRewardedAd;
    class HouseBanner;

    uint64_t Register(Request* request);
    void Forget(uint64_t id);
    Request* Find(uint64_t id) const;
    // Answered after `loadSeconds`: filled, or failed with the reason.
    void StartLoad(uint64_t id, const std::string& adUnitId, const char* servedAdUnitId);
    bool ShowCard(uint64_t id);
    void ShowBanner(uint64_t id);

    struct PendingLoad {
        uint64_t id;
        double due;
        std::string error;  // empty when the load fills
    };
    bool _initialized = false;
    std::string _appId;
    double _clock = 0;  // real seconds this network has run
    uint64_t _nextId = 1;
    std::map<uint64_t, Request*> _requests;
    std::vector<PendingLoad> _pending;
    uint64_t _cardShownFor = 0;
    uint64_t _bannerShownFor = 0;
    std::mt19937_64 _random;
};

}  // namespace game
