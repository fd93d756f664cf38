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
        : network_(network), adUnitId_(std::move(adUnitId)), id_(network->Register(this)) {}
    ~HouseRewardedAd() override {
        if (network_) network_->Forget(id_);
    }

    void Load() override {
        if (state_ != State::New || !network_) {
            engine::Log::Warning("Ad network: a rewarded ad is loaded only once.");
            return;
        }
        state_ = State::Loading;
        network_->StartLoad(id_, adUnitId_, REWARDED_AD_UNIT_ID);
    }
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override {
        if (state_ != State::Loaded) {
            engine::Log::Warning("Ad network: only a loaded rewarded ad can be shown.");
            return;
        }
        state_ = State::Shown;
        if (!network_ || !network_->ShowCard(id_)) CallAdHandler(onAdFailedToShow, std::string("no ad card"));
    }

    void Loaded() override {
        state_ = State::Loaded;
        CallAdHandler(onAdLoaded);
    }
    void FailedToLoad(const std::string& error) override {
        state_ = State::Failed;
        CallAdHandler(onAdFailedToLoad, error);
    }
    void Earned() override { CallAdHandler(onUserEarnedReward); }
    void Closed() override { CallAdHandler(onAdClosed); }

private:
    // Like a real network's, an ad serves one load and one show.
    enum class State { New, Loading, Loaded, Failed, Shown };
    engine::Ref<SimulatedAdNetwork> network_;
    std::string adUnitId_;
    uint64_t id_;
    State state_ = State::New;
};

class SimulatedAdNetwork::HouseBanner : public BannerView, public Request {
public:
    HouseBanner(SimulatedAdNetwork* network, std::string adUnitId)
        : network_(network), adUnitId_(std::move(adUnitId)), id_(network->Register(this)) {}
    ~HouseBanner() override {
        if (network_) network_->Forget(id_);
    }

    void Load() override {
        if (network_) network_->StartLoad(id_, adUnitId_, BANNER_AD_UNIT_ID);
    }
    float GetHeightInPixels() const override { return BANNER_HEIGHT * engine::Canvas::ScreenScale(); }

    void Loaded() override {
        network_->ShowBanner(id_);
        CallAdHandler(onAdLoaded);
    }
    void FailedToLoad(const std::string& error) override { CallAdHandler(onAdFailedToLoad, error); }

private:
    engine::Ref<SimulatedAdNetwork> network_;
    std::string adUnitId_;
    uint64_t id_;
};

SimulatedAdNetwork::SimulatedAdNetwork() : random_(RandomFunctions::Generator()()) {}

void SimulatedAdNetwork::Initialize(const std::string& appId) {
    initialized_ = true;
    appId_ = appId;
}

std::unique_ptr<RewardedAd> SimulatedAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_unique<HouseRewardedAd>(this, adUnitId);
}

std::unique_ptr<BannerView> SimulatedAdNetwork::CreateBanner(const std::string& adUnitId) {
    return std::make_unique<HouseBanner>(this, adUnitId);
}

uint64_t SimulatedAdNetwork::Register(Request* request) {
    const uint64_t id = nextId_++;
    requests_[id] = request;
    return id;
}

void SimulatedAdNetwork::Forget(uint64_t id) {
    requests_.erase(id);
    if (cardShownFor_ == id) {
        cardShownFor_ = 0;
        if (card) card->Hide();
    }
    if (bannerShownFor_ == id) {
        bannerShownFor_ = 0;
        if (banner) banner->SetActive(false);
    }
}

SimulatedAdNetwork::Request* SimulatedAdNetwork::Find(uint64_t id) const {
    auto it = requests_.find(id);
    return it == requests_.end() ? nullptr : it->second;
}

void SimulatedAdNetwork::StartLoad(uint64_t id, const std::string& adUnitId, const char* servedAdUnitId) {
    std::string error;
    if (!initialized_) {
        error = "the ad network was not initialised";
    } else if (appId_ != APP_ID) {
        error = "unknown application '" + appId_ + "'";
    } else if (adUnitId != servedAdUnitId) {
        error = "unknown ad unit '" + adUnitId + "'";
    } else {
        const double chance = std::isfinite(fillRate) ? std::clamp<double>(fillRate, 0, 1) : 0;
        if (!std::bernoulli_distribution(chance)(random_)) error = "no fill";
    }
    const double wait = std::isfinite(loadSeconds) ? std::max(0.0f, loadSeconds) : 0;
    pending_.push_back({id, clock_ + wait, std::move(error)});
}

bool SimulatedAdNetwork::ShowCard(uint64_t id) {
    if (!card || cardShownFor_ != 0) return false;
    cardShownFor_ = id;
    const engine::Ref<SimulatedAdNetwork> self(this);
    card->Show(
        watchSeconds,
        [self, id] {
            if (!self) return;
            if (Request* request = self->Find(id)) request->Earned();
        },
        [self, id] {
            if (!self) return;
            self->cardShownFor_ = 0;
            if (Request* request = self->Find(id)) request->Closed();
        });
    return true;
}

void SimulatedAdNetwork::ShowBanner(uint64_t id) {
    bannerShownFor_ = id;
    if (banner) banner->SetActive(true);
}

void SimulatedAdNetwork::Update() {
    clock_ += engine::Time::unscaledDeltaTime();
    std::vector<PendingLoad> due;
    std::erase_if(pending_, [&](const PendingLoad& load) {
        if (load.due > clock_) return false;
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
    requests_.clear();
    pending_.clear();
    if (card) card->Hide();
    if (banner) banner->SetActive(false);
}

}  // namespace game
