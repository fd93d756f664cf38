/*
 * Plays the ad network inside the test process: it hands the game rewarded ads and banners,
 * answers their loads and lets the test act as the player. The caller owns what it gets, while the
 * network keeps plain pointers by id, which an item adds in its constructor and removes in its
 * destructor. Handlers run inside the call that triggers them, so they can load, show or destroy
 * items midway.
 */
#include "support/fake_ad_network.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace game::testing {

class FakeAdNetwork::Ad : public RewardedAd {
public:
    Ad(FakeAdNetwork* network, uint64_t id) : network(network), id(id) { network->_ads[id] = this; }
    ~Ad() override {
        if (!network) return;
        network->_ads.erase(id);
        // An ad destroyed while on screen also frees the screen, or Show would refuse the ads
        // after it.
        if (network->_showing == id) network->_showing = 0;
    }
    void Load() override {
        ++network->rewardedLoads;
        held = false;
        if (network->rewardedAnswer == Answer::Hold) {
            held = true;
        } else {
            Reply(network->rewardedAnswer == Answer::Fill);
        }
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        // An ad that is not loaded, or a second one while another is on screen, is ignored without
        // calling a handler.
        if (!loaded || network->_showing) return;
        if (network->failShows) {
            CallAdHandler(onAdFailedToShow, std::string("failed to show"));
            return;
        }
        ++network->shows;
        network->_showing = id;
    }
    void Reply(bool fill) {
        held = false;
        // The state is set before the handler runs, since the handler may ask IsLoaded, load again
        // or drop this ad.
        loaded = fill;
        if (fill) {
            CallAdHandler(onAdLoaded);
        } else {
            CallAdHandler(onAdFailedToLoad, std::string("no fill"));
        }
    }

    engine::Ref<FakeAdNetwork> network;
    uint64_t id;
    bool loaded = false;
    bool held = false;
};

class FakeAdNetwork::Banner : public BannerView {
public:
    Banner(FakeAdNetwork* network, uint64_t id) : network(network), id(id) { network->_banners[id] = this; }
    ~Banner() override {
        if (network) network->_banners.erase(id);
    }
    void Load() override {
        ++network->bannerLoads;
        network->bannerLoadTimes.push_back(engine::Time::unscaledTime());
        held = false;
        if (network->bannerAnswer == Answer::Hold) {
            held = true;
        } else {
            Reply(network->bannerAnswer == Answer::Fill);
        }
    }
    float GetHeightInPixels() const override { return network->bannerHeight; }
    void Reply(bool fill) {
        held = false;
        if (fill) {
            CallAdHandler(onAdLoaded);
        } else {
            CallAdHandler(onAdFailedToLoad, std::string("no fill"));
        }
    }

    engine::Ref<FakeAdNetwork> network;
    uint64_t id;
    bool held = false;
};

FakeAdNetwork* FakeAdNetwork::Install() {
    engine::Object* object = engine::Object::Create("Fake ad network");
    engine::SceneManager::DontDestroyOnLoad(object);
    return object->AddComponent<FakeAdNetwork>();
}

std::unique_ptr<RewardedAd> FakeAdNetwork::CreateRewardedAd(const std::string&) {
    // Ads and banners share one counter that starts at 1, so 0 in _showing can mean that no ad is
    // on screen.
    return std::make_unique<Ad>(this, _nextId++);
}

std::unique_ptr<BannerView> FakeAdNetwork::CreateBanner(const std::string&) {
    return std::make_unique<Banner>(this, _nextId++);
}

void FakeAdNetwork::WatchToTheEnd() {
    // The reward has to come first, because Close forgets which ad was showing.
    EarnReward();
    Close();
}

void FakeAdNetwork::EarnReward() {
    auto it = _ads.find(_showing);
    if (it != _ads.end()) CallAdHandler(it->second->onUserEarnedReward);
}

void FakeAdNetwork::Close() {
    auto it = _ads.find(_showing);
    // Cleared before the handler runs, so that the handler can show another ad at once.
    _showing = 0;
    if (it != _ads.end()) CallAdHandler(it->second->onAdClosed);
}

namespace {
// A reply may drop or make ads; each one is looked up again when its turn comes.
template <class Items>
void ReplyToEach(const Items& items, bool onlyHeld, bool fill) {
    std::vector<uint64_t> ids;
    for (const auto& [id, item] : items)
        if (!onlyHeld || item->held) ids.push_back(id);
    for (uint64_t id : ids) {
        // Say ads 3 and 4 are held and the answer to 3 destroys 4: the lookup misses 4 and skips
        // it. Items made meanwhile are not in the list and get no answer here.
        auto it = items.find(id);
        if (it != items.end()) it->second->Reply(fill);
    }
}
}  // namespace

void FakeAdNetwork::AnswerHeldRewardedLoads(bool fill) {
    ReplyToEach(_ads, true, fill);
}

void FakeAdNetwork::AnswerHeldBannerLoads(bool fill) {
    ReplyToEach(_banners, true, fill);
}

void FakeAdNetwork::FailBanners() {
    ReplyToEach(_banners, false, false);
}

int FakeAdNetwork::LiveBanners() const {
    return static_cast<int>(_banners.size());
}

}  // namespace game::testing
