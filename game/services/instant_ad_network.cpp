#include "game/services/instant_ad_network.h"

#include <utility>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "game/foundation/random_functions.h"
#include "game/services/simulated_ad_network.h"

namespace game {

class InstantAdNetwork::Ad : public RewardedAd {
public:
    Ad(InstantAdNetwork* network, uint64_t id) : _network(network), _id(id) { network->_ads[id] = this; }
    ~Ad() override {
        if (_network) _network->_ads.erase(_id);
    }

    void Load() override {
        if (_network) _network->_pendingLoads.push_back(_id);
    }
    void Answer() {
        // Draw stays below 1, so a fill rate of 1 always loads and 0 never does.
        _loaded = _network->Draw() < _network->fillRate;
        if (_loaded) {
            CallAdHandler(onAdLoaded);
        } else {
            CallAdHandler(onAdFailedToLoad, std::string("no fill"));
        }
    }
    bool IsLoaded() const override { return _loaded; }
    void Show() override {
        if (!_network || !_loaded || _network->_showing) return;
        // Each load pays for one showing; the ad must be loaded again before the next.
        _loaded = false;
        // The handlers may destroy this ad; what is needed afterwards is held here.
        const engine::Ref<InstantAdNetwork> network = _network;
        network->_showing = true;
        ++network->adsWatched;
        // Copied first because the reward handler may destroy this ad and its members, and the
        // close must still be reported.
        const std::function<void()> closed = onAdClosed;
        CallAdHandler(onUserEarnedReward);
        // Released before the close is reported, so that the close handler can show another ad at
        // once; during the reward handler a nested Show is refused.
        if (network) network->_showing = false;
        CallAdHandler(closed);
    }

private:
    engine::Ref<InstantAdNetwork> _network;
    uint64_t _id;
    bool _loaded = false;
};

class InstantAdNetwork::Banner : public BannerView {
public:
    // Answers inside the call, so the handlers must be set before Load.
    void Load() override { CallAdHandler(onAdLoaded); }
    float GetHeightInPixels() const override {
        return SimulatedAdNetwork::BANNER_HEIGHT * engine::Canvas::ScreenScale();
    }
};

InstantAdNetwork* InstantAdNetwork::Install(uint64_t seed, float fillRate) {
    engine::Object* object = engine::Object::Create("Instant ad network");
    engine::SceneManager::DontDestroyOnLoad(object);
    auto* network = object->AddComponent<InstantAdNetwork>();
    network->_random.seed(seed);
    network->fillRate = fillRate;
    return network;
}

std::unique_ptr<RewardedAd> InstantAdNetwork::CreateRewardedAd(const std::string&) {
    // Each ad gets a fresh id, so a load queued for a destroyed ad cannot reach a later one.
    return std::make_unique<Ad>(this, _nextId++);
}

std::unique_ptr<BannerView> InstantAdNetwork::CreateBanner(const std::string&) {
    return std::make_unique<Banner>();
}

void InstantAdNetwork::Update() {
    // An answer may drop an ad or ask for another load; those wait for the next frame.
    for (const uint64_t id : std::exchange(_pendingLoads, {})) {
        // Looked up at its turn, since an earlier answer in this loop may have destroyed the ad.
        if (auto found = _ads.find(id); found != _ads.end()) found->second->Answer();
    }
}

double InstantAdNetwork::Draw() {
    return RandomFunctions::Unit(_random);
}

}  // namespace game
