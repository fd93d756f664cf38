#include "game/boosts/offline_income.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/boosts/double_income.h"
#include "game/foundation/displayed_amount.h"
#include "game/foundation/displayed_left_time.h"
#include "game/foundation/panels_on_screen.h"
#include "game/foundation/sprites.h"
#include "game/persistence/player.h"
#include "game/persistence/save_game.h"
#include "game/services/ads.h"
#include "game/services/events_manager_methods.h"

namespace game {

void OfflineIncome::OnStart() {
    ShowPanel(SaveGame::GetOfflineTime());
}

void OfflineIncome::ShowPanel(int32_t offlineTime) {
    offlineTime = std::max(offlineTime, 0);
    _income = Income::Calculate(offlineTime, false, true);
    _money = DoubleIncome::Instance().MultiplyOfflineIncome(_income.money, offlineTime) / incomeDivder;
    ++_offer;
    _moneyPaid = false;
    _experiencePaid = false;
    engine::Log::Info("Offline income: " + std::to_string(offlineTime) + " s away offer " +
                      _money.ToString() + " money and " + _income.experience.ToString() + " experience.");
    offered.Invoke(
        DisplayedAmount::Get(_money) + " " + Sprites::moneySprite,
        DisplayedLeftTime::WithoutSquareBracketsAndWithoutZeros(static_cast<float>(offlineTime), true),
        _money > BigInteger());
}

bool OfflineIncome::Take(bool doubleIt, std::function<void()> onAdFinished) {
    if (_moneyPaid) return false;
    if (doubleIt) {
        Ads::Instance().ShowAd(
            [self = engine::Ref<OfflineIncome>(this), offer = _offer, finished = std::move(onAdFinished)] {
                if (self) self->PayDoubled(offer, finished);
            },
            true);
    } else {
        _moneyPaid = true;
        Player::AddMoney(_money);
        PanelsOnScreen::Close(Panel::OfflineIncome);
    }
    // The experience comes with the first tap, the ad's or not, and only with it.
    if (!_experiencePaid) {
        _experiencePaid = true;
        Player::AddExperience(_income.experience);
    }
    // The claim reaches the disk with a fresh commit time at once: a game ended now keeps it and
    // does not offer the same absence again.
    SaveGame::ForceInstantCommit();
    return true;
}

void OfflineIncome::PayDoubled(uint64_t offer, const std::function<void()>& onAdFinished) {
    if (_moneyPaid || offer != _offer) return;
    _moneyPaid = true;
    Player::AddMoney(_money * 2);
    SaveGame::ForceInstantCommit();
    PanelsOnScreen::Close(Panel::OfflineIncome);
    EventsManagerMethods::OnAdWasSeen(Ad::OfflineIncome);
    if (onAdFinished) onAdFinished();
}

void OfflineIncome::OnApplicationPause(bool paused) {
    // Before the stored game is loaded there is no mine to estimate.
    if (!Player::Instance().loaded()) return;
    const DateTime now = Player::DateTimeUtcNow();
    if (paused) {
        gamePaused = now;
        return;
    }
    if (gamePaused == DateTime::MIN_VALUE) {
        _pauseTime = 0;
        return;
    }
    _pauseTime = (now - gamePaused).WholeSecondsOrZero();
    // Coming back from a rewarded ad is no absence, and an offer on screen is not replaced.
    if (_pauseTime > minOfflineTimeInSecondsToCalculateOfflineIncome && !Ads::Instance().WasAdJustShown() &&
        !PanelsOnScreen::IsVisible(Panel::OfflineIncome)) {
        ShowPanel(_pauseTime);
    } else {
        _pauseTime = 0;
    }
}

}  // namespace game
