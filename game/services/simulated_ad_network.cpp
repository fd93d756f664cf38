#include "game/services/simulated_ad_network.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "game/foundation/random_functions.h"
#include "game/services/house_ad_card.h"

namespace game {

// Earned and Closed do nothing by default, because a banner only has the outcome of its load to
// hear about.
class SimulatedAdNetwork::Request {
public:
    virtual ~Request() = default;
    virtual void Loaded() = 0;
    virtual void FailedToLoad(const std::string& error) = 0;
    virtual void Earned() {}
    virtual void Closed() {}
};

class SimulatedAdNetwork::HouseRewardedAd : public RewardedAd, public Request {
public:
    HouseRewardedAd(SimulatedAdNetwork* network, std::string adUnitId)
        : _network(network), _adUnitId(std::move(adUnitId)), _id(network->Register(this)) {}
    ~HouseRewardedAd() override {
        if (_network) _network->Forget(_id);
    }

    void Load() override {
        // No path leads back to New, so after a failed load the caller needs a new ad to try
        // again.
        if (_state != State::New || !_network) {
            engine::Log::Warning("Ad network: a rewarded ad is loaded only once.");
            return;
        }
        _state = State::Loading;
        _network->StartLoad(_id, _adUnitId, REWARDED_AD_UNIT_ID);
    }
    bool IsLoaded() const override { return _state == State::Loaded; }
    void Show() override {
        if (_state != State::Loaded) {
            engine::Log::Warning("Ad network: only a loaded rewarded ad can be shown.");
            return;
        }
        // Set before the card is asked for, so a show that fails uses up the ad as well.
        _state = State::Shown;
        if (!_network || !_network->ShowCard(_id)) CallAdHandler(onAdFailedToShow, std::string("no ad card"));
    }

    void Loaded() override {
        // The state changes before the handler runs, so the handler can already call Show.
        _state = State::Loaded;
        CallAdHandler(onAdLoaded);
    }
    void FailedToLoad(const std::string& error) override {
        _state = State::Failed;
        CallAdHandler(onAdFailedToLoad, error);
    }
    void Earned() override { CallAdHandler(onUserEarnedReward); }
    void Closed() override { CallAdHandler(onAdClosed); }

private:
    // Like a real network's, an ad serves one load and one show.
    enum class State { New, Loading, Loaded, Failed, Shown };
    engine::Ref<SimulatedAdNetwork> _network;
    std::string _adUnitId;
    uint64_t _id;
    State _state = State::New;
};

class SimulatedAdNetwork::HouseBanner : public BannerView, public Request {
public:
    HouseBanner(SimulatedAdNetwork* network, std::string adUnitId)
        : _network(network), _adUnitId(std::move(adUnitId)), _id(network->Register(this)) {}
    ~HouseBanner() override {
        if (_network) _network->Forget(_id);
    }

    void Load() override {
        if (_network) _network->StartLoad(_id, _adUnitId, BANNER_AD_UNIT_ID);
    }
    // BANNER_HEIGHT is in canvas units; at a screen scale of 2 the result is 300 pixels.
    float GetHeightInPixels() const override { return BANNER_HEIGHT * engine::Canvas::ScreenScale(); }

    void Loaded() override {
        // A banner has no separate show step: it appears as soon as its load is filled, before
        // onAdLoaded runs. This is reached only from the network's own Update, so _network is not
        // checked here.
        _network->ShowBanner(_id);
        CallAdHandler(onAdLoaded);
    }
    void FailedToLoad(const std::string& error) override { CallAdHandler(onAdFailedToLoad, error); }

private:
    engine::Ref<SimulatedAdNetwork> _network;
    std::string _adUnitId;
    uint64_t _id;
};

// One draw from the shared generator seeds a private one, so later fill draws do not advance the
// shared sequence.
SimulatedAdNetwork::SimulatedAdNetwork() : _random(RandomFunctions::Generator()()) {}

void SimulatedAdNetwork::Initialize(const std::string& appId) {
    _initialized = true;
    _appId = appId;
}

std::unique_ptr<RewardedAd> SimulatedAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_unique<HouseRewardedAd>(this, adUnitId);
}

std::unique_ptr<BannerView> SimulatedAdNetwork::CreateBanner(const std::string& adUnitId) {
    return std::make_unique<HouseBanner>(this, adUnitId);
}

uint64_t SimulatedAdNetwork::Register(Request* request) {
    // Ids start at 1 and are not reused, which leaves 0 to mean "none" in _cardShownFor and
    // _bannerShownFor.
    const uint64_t id = _nextId++;
    _requests[id] = request;
    return id;
}

// Queued loads of the ad stay in _pending; Update drops them when Find returns null. The entry and
// _cardShownFor are cleared before Hide, so a callback coming from it would find no ad to notify.
void SimulatedAdNetwork::Forget(uint64_t id) {
    _requests.erase(id);
    if (_cardShownFor == id) {
        _cardShownFor = 0;
        if (card) card->Hide();
    }
    if (_bannerShownFor == id) {
        _bannerShownFor = 0;
        if (banner) banner->SetActive(false);
    }
}

SimulatedAdNetwork::Request* SimulatedAdNetwork::Find(uint64_t id) const {
    auto it = _requests.find(id);
    return it == _requests.end() ? nullptr : it->second;
}

void SimulatedAdNetwork::StartLoad(uint64_t id, const std::string& adUnitId, const char* servedAdUnitId) {
    std::string error;
    if (!_initialized) {
        error = "the ad network was not initialised";
    } else if (_appId != APP_ID) {
        error = "unknown application '" + _appId + "'";
    } else if (adUnitId != servedAdUnitId) {
        error = "unknown ad unit '" + adUnitId + "'";
    } else {
        const double chance = std::isfinite(fillRate) ? std::clamp<double>(fillRate, 0, 1) : 0;
        if (!RandomFunctions::Chance(_random, chance)) error = "no fill";
    }
    const double wait = std::isfinite(loadSeconds) ? std::max(0.0f, loadSeconds) : 0;
    _pending.push_back({id, _clock + wait, std::move(error)});
}

bool SimulatedAdNetwork::ShowCard(uint64_t id) {
    // One card serves all rewarded ads, so a second show is refused until the first is closed or
    // forgotten.
    if (!card || _cardShownFor != 0) return false;
    _cardShownFor = id;
    const engine::Ref<SimulatedAdNetwork> self(this);
    card->Show(
        watchSeconds,
        [self, id] {
            if (!self) return;
            if (Request* request = self->Find(id)) request->Earned();
        },
        [self, id] {
            if (!self) return;
            // Freed before Closed runs, so that its handler can show another ad straight away.
            self->_cardShownFor = 0;
            if (Request* request = self->Find(id)) request->Closed();
        });
    return true;
}

void SimulatedAdNetwork::ShowBanner(uint64_t id) {
    // The latest banner takes over: if 3 was shown and then 5, forgetting 3 leaves the banner
    // visible.
    _bannerShownFor = id;
    if (banner) banner->SetActive(true);
}

void SimulatedAdNetwork::Update() {
    _clock += engine::Time::unscaledDeltaTime();
    // Due loads leave _pending before any handler runs, because a handler that starts a load
    // appends to that vector. Such a load is answered in a later Update at the earliest.
    std::vector<PendingLoad> due;
    std::erase_if(_pending, [&](const PendingLoad& load) {
        if (load.due > _clock) return false;
        due.push_back(load);
        return true;
    });
    // An answer may drop other requests or start new loads; each is looked up when its turn comes.
    for (const PendingLoad& load : due) {
        Request* request = Find(load.id);
        if (!request) continue;
        if (load.error.empty()) {
            request->Loaded();
        } else {
            request->FailedToLoad(load.error);
        }
    }
}

void SimulatedAdNetwork::OnDestroy() {
    // With the table empty, a card callback that still arrives finds no ad.
    _requests.clear();
    _pending.clear();
    if (card) card->Hide();
    if (banner) banner->SetActive(false);
}

}  // namespace game
