#include "game/boosts/super_speed.h"

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/boosts/skills.h"
#include "game/boosts/skills_rules.h"
#include "game/foundation/displayed_left_time.h"
#include "game/foundation/panel_text.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/persistence/player.h"
#include "game/persistence/save_game.h"
#include "game/services/events_manager_methods.h"
#include "game/services/sounds.h"

namespace game {

BigInteger SuperSpeed::GetPriceForBuyingLevel() const {
    return SkillsRules::GetPrice(SkillType::SuperSpeed, data ? data->level : 0);
}

void SuperSpeed::Use() {
    if (IsOn()) return;
    Sounds::SkillFired();
    ButtonPulseAnimation(false);
    StartSuperSpeed(GetCurrentValue());
    EventsManagerMethods::OnSkillWasUsed(SkillType::SuperSpeed);
}

void SuperSpeed::OnStart() {
    if (!_listening) {
        SaveGame::applicationPauseOrQuit.Subscribe(Listener::Of(this, &SuperSpeed::OnApplicationPauseOrQuit));
        _listening = true;
    }
    if (IsOn()) StartSuperSpeed(data->timeLeft);
}

bool SuperSpeed::IsOn() const {
    return data && data->timeLeft > 0;
}

void SuperSpeed::StartSuperSpeed(double duration) {
    if (_run) StopRoutine(_run);
    _run = StartRoutine(SuperSpeedRoutine(duration));
}

engine::Routine SuperSpeed::SuperSpeedRoutine(double duration) {
    ChangeTimeScale(superSpeedMultiplier);
    _speeding = true;
    if (button) button->SetInteractable(false);
    const DateTime start = Player::DateTimeUtcNow();
    endDate = start.AddSeconds(duration);
    data->timeLeft = duration;
    // Locked through the run and the cool-down after it, should the game close meanwhile.
    data->endDateOfWaiting = start.AddSeconds(duration + GetWaitTime());
    Skills::Instance().Save();
    while (true) {
        const DateTime now = Player::DateTimeUtcNow();
        // A clock set back while it runs never lengthens it past the seconds it started with.
        endDate = SkillsRules::ClampEndOfWaiting(endDate, now, duration);
        const double left = SkillsRules::SecondsLeft(endDate, now);
        if (left <= 0) break;
        SetText(PanelText::ColorText(
            DisplayedLeftTime::WithoutSquareBracketsAndWithoutZeros(static_cast<float>(left), true),
            "green"));
        co_await WaitForSecondsPool::Get(SkillsRules::NextStep(left, SkillsRules::textUpdateFrequency), true);
    }
    ChangeTimeScale(defaultSpeedMultiplier);
    _speeding = false;
    data->timeLeft = 0;
    // The cool-down starts now that the run is over, so no refresh during the run shortens it.
    DisableButtonForSomeTime(GetWaitTime());
    SkillUsed();
}

void SuperSpeed::ChangeTimeScale(float multiplier) {
    engine::Time::SetTimeScale(multiplier);
    paceChanged.Invoke();
}

void SuperSpeed::OnApplicationPauseOrQuit() {
    if (!IsOn()) return;
    data->timeLeft = SkillsRules::SecondsLeft(endDate, Player::DateTimeUtcNow());
    Skills::Instance().Save();
}

void SuperSpeed::OnDestroy() {
    Skill::OnDestroy();
    // The scene is going (the game restarts): what comes next starts at the normal pace.
    if (_speeding) engine::Time::SetTimeScale(defaultSpeedMultiplier);
}

}  // namespace game
