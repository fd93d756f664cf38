#include "game/boosts/crystals.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/foundation/panels_on_screen.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/mine/income.h"
#include "game/persistence/crystals_data.h"
#include "game/persistence/player.h"
#include "game/persistence/save_game.h"
#include "game/services/events_manager_methods.h"

namespace game {

namespace {
constexpr int32_t SECONDS_PER_HOUR = 3600;
// How often the wait looks at the clock: the pulse starts at most this long after the wait ends.
constexpr float ANIMATION_DELAY_SECONDS = 1;
}  // namespace

void Crystals::OnStart() {
    data = &Player::crystalsData();
    if (CanClaimFreeCrystals()) {
        freeCrystalsWaiting.Invoke();
    } else {
        StartDelayedAnimation();
    }
}

CrystalsData& Crystals::Data() {
    if (!data) data = &Player::crystalsData();
    return *data;
}

DateTime Crystals::WaitEndTime(DateTime now) {
    CrystalsData& record = Data();
    const DateTime latest = now.AddHours(freeCrystalsWaitTimeInHours);
    if (record.freeCrystalsWaitEndTime > latest) {
        engine::Log::Info("The free crystals' wait ended " + record.freeCrystalsWaitEndTime.ToIsoString() +
                          ", more than four hours ahead: the clock was set back. It ends " +
                          latest.ToIsoString() + " instead.");
        record.freeCrystalsWaitEndTime = latest;
        Player::SaveCrystalsData(record);
    }
    return record.freeCrystalsWaitEndTime;
}

bool Crystals::CanClaimFreeCrystals() {
    const DateTime now = Player::DateTimeUtcNow();
    return WaitEndTime(now) <= now;
}

double Crystals::GetTimeLeftToClaimFreeCrystals() {
    const DateTime now = Player::DateTimeUtcNow();
    const double seconds = (WaitEndTime(now) - now).TotalSeconds();
    return std::ceil(static_cast<float>(seconds));
}

void Crystals::GetFreeCrystals(const BigInteger& crystals) {
    freeCrystalsClaimed.Invoke();
    Player::AddCrystals(crystals);
    CrystalsData& record = Data();
    record.freeCrystalsWaitEndTime = Player::DateTimeUtcNow().AddHours(freeCrystalsWaitTimeInHours);
    Player::SaveCrystalsData(record);
    // The crystals and the new wait reach the disk together and at once: a game ended right
    // after the claim neither loses the crystals nor offers them again.
    SaveGame::ForceInstantCommit();
    freeCrystalsPaid.Invoke();
    StartDelayedAnimation();
    EventsManagerMethods::OnFreeCrystalsWereReceived(crystals);
}

BigInteger Crystals::GetIncome(int32_t hours) {
    return Income::Calculate(hours * SECONDS_PER_HOUR, false, true).money;
}

void Crystals::StartDelayedAnimation() {
    if (_delayedAnimation) StopRoutine(_delayedAnimation);
    _delayedAnimation = StartRoutine(DelayedAnimation());
}

engine::Routine Crystals::DelayedAnimation() {
    // A second of real time at a time, so that a clock moved during the wait shifts its end.
    while (!CanClaimFreeCrystals()) co_await WaitForSecondsPool::Get(ANIMATION_DELAY_SECONDS, true);
    if (!PanelsOnScreen::IsVisible(Panel::Crystals)) {
        freeCrystalsWaiting.Invoke();
    }
}

}  // namespace game
