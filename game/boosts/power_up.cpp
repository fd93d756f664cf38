#include "game/boosts/power_up.h"

#include <string>

#include "game/boosts/power_ups.h"
#include "game/persistence/player.h"
#include "game/persistence/save_game.h"
#include "game/persistence/shown_names.h"

namespace game {

std::string PowerUp::GetName() const {
    return POWER_UP_NAMES.at(static_cast<size_t>(type));
}

std::string PowerUp::GetDescription() const {
    return PowerUpRules::GetDescription(engine::Tr(description), multiplier);
}

std::string PowerUp::GetTakeText(bool more) const {
    return PowerUpRules::GetTakeText(GetAmount(more), type != PowerUpType::SuperBlocks);
}

void PowerUp::Take(bool more) {
    Run(GetAmount(more));
    // Follows Run because GetMultiplier gives 1 until the end date lies ahead.
    PowerUps::Instance().OnStartOrFinish(type);
}

void PowerUp::Run(double seconds) {
    _runSeconds = seconds;
    endDate = Player::DateTimeUtcNow().AddSeconds(seconds);
    StartRoutine(PowerUps::Instance().UpdateTimeLeft(engine::Ref<PowerUp>(this)));
}

void PowerUp::KeepEndWithinRun() {
    // A 30 s run with 10 s left and the clock set back 60 s would last another 70 s; its end is
    // cut to 30 s from now.
    const DateTime latest = Player::DateTimeUtcNow().AddSeconds(_runSeconds);
    if (endDate > latest) endDate = latest;
}

bool PowerUp::IsOn() const {
    // Inclusive like the loop in UpdateTimeLeft, so the boost is off once that loop ends.
    return endDate >= Player::DateTimeUtcNow();
}

int32_t PowerUp::GetMultiplier() const {
    return IsOn() ? multiplier : 1;
}

void PowerUp::Start() {
    SaveGame::applicationPauseOrQuit.Subscribe(Listener::Of(this, &PowerUp::OnApplicationPauseOrQuit));
}

void PowerUp::OnDestroy() {
    SaveGame::applicationPauseOrQuit.Unsubscribe(Listener::Of(this, &PowerUp::OnApplicationPauseOrQuit));
}

void PowerUp::OnApplicationPauseOrQuit() {
    // Each kind hears this event, but they share one record, so an idle kind must not overwrite
    // the running one's.
    if (IsOn()) PowerUps::Instance().SetData(type, endDate);
}

}  // namespace game
