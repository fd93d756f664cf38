#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/services/ad_network_client.h"

namespace game {

// An ad network for the economy simulator: it answers every load on the next frame (filled with
// the chance `fillRate`, drawn from its own seeded generator), and a shown ad is watched to the
// end and closed inside Show, so a simulated player's ad costs no frames. A load is not answered
// inside the press that asked for it: the press's own handlers come after the ad's. The
// banner is the standard one, loaded at once. It lives on an object kept across scene loads,
// where the game scene's Ads finds it instead of this build's house network.
class InstantAdNetwork : public AdNetworkClient {
public:
    float fillRate = 1;
    // Rewarded ads shown to the end since the network was made.
    int64_t adsWatched = 0;

    static InstantAdNetwork* Install(uint64_t seed, float fillRate);

    void Initialize(const std::string&) override {}
    void SetPauseOnBackground(bool) override {}
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId) override;
    void Update() override;

private:
    class Ad;
    class Banner;

    // A uniform draw in [0, 1) from the top 53 bits of the generator, the same on every machine.
    double Draw();

    std::mt19937_64 _random;
    uint64_t _nextId = 1;
    std::map<uint64_t, Ad*> _ads;
    std::vector<uint64_t> _pendingLoads;
    bool _showing = false;
};

}  // namespace game
