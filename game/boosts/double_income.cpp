#include "game/boosts/double_income.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "game/boosts/double_income_display.h"
#include "game/foundation/economy.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/mine/income_rate.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/double_income_data.h"
#include "game/persistence/player.h"
#include "game/persistence/save_game.h"
#include "game/services/ads.h"
#include "game/services/events_manager_methods.h"
#include "game/services/test_switches.h"

namespace game {

namespace {
constexpr double SECONDS_PER_HOUR = 3600;
// While this many hours or more are banked the ad is not offered, so no ad banks past the most.
double HoursLeftToHideWatchAd() {
    return DoubleIncome::maxTimeInHours() - DoubleIncome::hoursAddedAfterWatchingAd();
}
// How long after its end the display looks again, so that it surely finds double income over.
constexpr float END_MARGIN_SECONDS = 0.1f;
}  // namespace

double DoubleIncome::maxTimeInHours() {
    return Economy::Current().boosts.doubleIncomeMostHours;
}

double DoubleIncome::hoursAddedAfterWatchingAd() {
    return Economy::Current().boosts.doubleIncomeHoursPerAd;
}

void DoubleIncome::OnStart() {
    data = &Player::doubleIncomeData();
    if (IsOn()) {
        StartDisplay();
    } else if (display) {
        display->ShowRunning(false);
    }
}

DoubleIncomeData& DoubleIncome::Data() {
    if (!data) data = &Player::doubleIncomeData();
    return *data;
}

DateTime DoubleIncome::EndTime(DateTime now) {
    DoubleIncomeData& record = Data();
    const DateTime latest = now.AddHours(maxTimeInHours());
    if (record.endTime > latest) {
        engine::Log::Info("Double income ended " + record.endTime.ToIsoString() +
                          ", more than the most that can be banked ahead: the clock was set back. It ends " +
                          latest.ToIsoString() + " instead.");
        record.endTime = latest;
        Player::SaveDoubleIncomeData(record);
    }
    return record.endTime;
}

bool DoubleIncome::IsOn() {
    const DateTime now = Player::DateTimeUtcNow();
    return EndTime(now) >= now;
}

bool DoubleIncome::IsShorterTimeOn() {
    return TestSwitches::IsShorterTimeOn();
}

int32_t DoubleIncome::GetMultiplier() {
    return IsOn() ? multiplierAfterWatchingAd : startMultiplier;
}

void DoubleIncome::WatchAd() {
    Ads::Instance().ShowAd(
        [self = engine::Ref<DoubleIncome>(this)] {
            if (self) self->AddTime();
        },
        true);
}

void DoubleIncome::AddTime() {
    const bool wasOn = IsOn();
    if (!wasOn) StartDisplay();
    DoubleIncomeData& record = Data();
    const DateTime now = Player::DateTimeUtcNow();
    if (record.endTime < now) record.endTime = now;
    record.endTime = IsShorterTimeOn() ? record.endTime.AddSeconds(minutesAddedAfterWatchingAdForTesting * 60)
                                       : record.endTime.AddHours(hoursAddedAfterWatchingAd());
    UpdateUI();
    Player::SaveDoubleIncomeData(record);
    // An ad watched is paid once and kept: flushed now, before anything can end the game.
    SaveGame::ForceInstantCommit();
    if (!wasOn) OnMultiplierChanged();
    EventsManagerMethods::OnAdWasSeen(Ad::DoubleIncome);
}

// The profit rate and the tunnels earning out of view count the multiplier in their rates.
void DoubleIncome::OnMultiplierChanged() {
    IncomeRate::changed.Invoke();
    TunnelsManager::Instance().UpdateIncomeForAllTunnelsWithWorker();
}

float DoubleIncome::SecondsLeft() {
    const DateTime now = Player::DateTimeUtcNow();
    return static_cast<float>(std::max((EndTime(now) - now).TotalSeconds(), 0.0));
}

void DoubleIncome::StartDisplay() {
    if (_display) StopRoutine(_display);
    _display = StartRoutine(UpdateTimeLeft());
}

engine::Routine DoubleIncome::UpdateTimeLeft() {
    // One frame later, so that an ad's new end time is in place.
    co_await engine::NextFrame();
    if (display) {
        display->ShowMultiplier(multiplierAfterWatchingAd);
        display->ShowRunning(true);
    }
    while (IsOn()) {
        UpdateUI();
        // The last wait ends with double income, so that its end shows, and pays, on time.
        co_await WaitForSecondsPool::Get(std::min(updateFrequency, SecondsLeft() + END_MARGIN_SECONDS), true);
    }
    _display = {};
    if (display) {
        display->ShowEnded();
        display->ShowMultiplier(startMultiplier);
        display->ShowRunning(false);
    }
    OnMultiplierChanged();
}

void DoubleIncome::UpdateUI() {
    const DateTime now = Player::DateTimeUtcNow();
    const double left = std::max((EndTime(now) - now).TotalSeconds(), 0.0);
    const double hours = left / SECONDS_PER_HOUR;
    if (display) {
        display->ShowTimeLeft(static_cast<float>(left), static_cast<float>(hours / maxTimeInHours()),
                              hours < HoursLeftToHideWatchAd());
    }
}

BigInteger DoubleIncome::MultiplyOfflineIncome(const BigInteger& income, int32_t offlineTime) {
    const DateTime now = Player::DateTimeUtcNow();
    const float multiplier = OfflineMultiplier(EndTime(now), now, offlineTime);
    return multiplier > 1 ? BigInteger::Multiply(income, multiplier) : income;
}

float DoubleIncome::OfflineMultiplier(DateTime endTime, DateTime now, int32_t offlineTime) {
    if (endTime >= now) return static_cast<float>(multiplierAfterWatchingAd);
    if (endTime == DateTime::MIN_VALUE) return static_cast<float>(startMultiplier);
    // nearbyint rounds halves to even in the default rounding mode.
    const double endedAgo = std::max(0.0, std::nearbyint((now - endTime).TotalSeconds()));
    if (endedAgo >= offlineTime) return static_cast<float>(startMultiplier);
    const float covered = static_cast<float>(offlineTime - endedAgo) / static_cast<float>(offlineTime);
    return 1 + covered;
}

}  // namespace game
