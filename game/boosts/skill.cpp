#include "game/boosts/skill.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boosts/skills.h"
#include "game/boosts/skills_rules.h"
#include "game/foundation/displayed_left_time.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/persistence/motion.h"
#include "game/persistence/player.h"

namespace game {

namespace {
constexpr float PULSE_HALF_CYCLE_SECONDS = 0.8f;
constexpr float REST_SECONDS = 0.5f;
// The overlay lights up and fades out twice, a second each time.
constexpr float FLASH_HALF_RUN_SECONDS = 0.5f;
constexpr int FLASH_RUNS = 2;
}  // namespace

void Skill::OnClick() {
    // `_lastUseFrame` starts at the largest uint64_t, so a tap in frame 0 is not taken for a
    // repeat.
    if (_lastUseFrame == engine::Time::frameCount() || !IsReady()) return;
    _lastUseFrame = engine::Time::frameCount();
    Use();
}

BigInteger Skill::GetPrice(int32_t level, const BigInteger& startPrice, const BigInteger& multiplier) {
    return SkillsRules::GetPrice(level, startPrice, multiplier);
}

float Skill::GetWaitTime() const {
    return static_cast<float>(SkillsRules::GetRow(_type).waitTime);
}

double Skill::GetCurrentValue() const {
    const Economy::SkillRow& row = SkillsRules::GetRow(_type);
    return SkillsRules::GetCurrentValue(data ? data->level : 0, row.startValue, row.levelGain);
}

double Skill::GetLevelGain() const {
    return SkillsRules::GetRow(_type).levelGain;
}

void Skill::SkillUsed() {
    OnSkillUsed.Invoke();
}

void Skill::DisableButtonForSomeTime(float waitTime) {
    StartCoolDown(waitTime, true);
}

void Skill::ContinueWaiting() {
    if (!data) return;
    const DateTime now = Player::DateTimeUtcNow();
    // With false the stored end stays as it is, and CoolDown works out the time left from the
    // record, not from the seconds passed here.
    StartCoolDown(static_cast<float>(SkillsRules::SecondsLeft(EndOfWaiting(), now)), false);
}

void Skill::StartCoolDown(float waitTime, bool setEndDateOfWaiting) {
    // One countdown a button: a new cool-down replaces the one that runs.
    if (_coolDown) StopRoutine(_coolDown);
    _coolDown = StartRoutine(CoolDown(waitTime, setEndDateOfWaiting));
}

engine::Routine Skill::CoolDown(float waitTime, bool setEndDateOfWaiting) {
    ButtonPulseAnimation(false);
    if (button) button->SetInteractable(false);
    if (setEndDateOfWaiting && data) {
        // EndOfWaiting caps this end at GetWaitTime() from now: 60 s asked for where GetWaitTime()
        // gives 30 counts down 30.
        data->endDateOfWaiting = Player::DateTimeUtcNow().AddSeconds(waitTime);
        Skills::Instance().Save();
    }
    // The end is read anew at every step, so a refresh (or super speed) that moves it takes effect
    // at the next one.
    while (data) {
        const DateTime now = Player::DateTimeUtcNow();
        const double left = SkillsRules::SecondsLeft(EndOfWaiting(), now);
        if (left <= 0) break;
        SetText(DisplayedLeftTime::WithoutSquareBracketsAndWithoutZeros(static_cast<float>(left), true));
        co_await WaitForSecondsPool::Get(SkillsRules::NextStep(left, SkillsRules::textUpdateFrequency), true);
    }
    ClearText();
    // Unlocked before the pulse below, which starts only if IsReady() finds the button
    // interactable.
    if (button) button->SetInteractable(true);
    // No field of the record changes when the time runs out, so listeners are told without a save.
    Skills::Instance().OnSkillsChanged();
    while (IsFlashAnimationOn()) co_await engine::NextFrame();
    ButtonPulseAnimation(true);
}

DateTime Skill::EndOfWaiting() {
    if (!data) return DateTime::MIN_VALUE;
    const DateTime now = Player::DateTimeUtcNow();
    const DateTime latest = SkillsRules::ClampEndOfWaiting(data->endDateOfWaiting, now, GetWaitTime());
    // With a GetWaitTime() of 60 s, an end stored 3600 s ahead becomes now + 60 s. Once stored, it
    // lies within the limit for later calls, so the warning and the save are not repeated at every
    // step.
    if (latest != data->endDateOfWaiting) {
        engine::Log::Warning("The cool-down of " + std::string(SkillTypeName(data->type)) + " ended " +
                             data->endDateOfWaiting.ToIsoString() + ", further ahead than it can wait: " +
                             "the clock was set back or the store is damaged. It ends " +
                             latest.ToIsoString() + " instead.");
        data->endDateOfWaiting = latest;
        Skills::Instance().Save();
    }
    return data->endDateOfWaiting;
}

void Skill::ShowOrHide(bool show) {
    if (!button) return;
    // Set before the pulse is asked for, because IsReady() refuses a button that is not active in
    // the hierarchy.
    button->object().SetActive(show);
    ButtonPulseAnimation(show);
}

bool Skill::IsReady() const {
    return button && button->object().activeInHierarchy() && button->interactable();
}

void Skill::ButtonPulseAnimation(bool start) {
    if (!button) return;
    engine::Object& target = button->object();
    if (!start) {
        // A button already at rest is left alone, so repeated stops start no new tween.
        if (!_pulse.IsActive() && !_rest.IsActive()) return;
        _pulse.Kill();
        _rest.Kill();
        _rest = engine::Tweens::Scale(target, 1, REST_SECONDS).SetUnscaled();
        return;
    }
    if (_pulse.IsActive() || !IsReady() || Motion::IsReduced()) return;
    // A button still shrinking back from its last pulse starts the new one from where it is.
    _rest.Kill();
    _pulse = engine::Tweens::Scale(target, scale, PULSE_HALF_CYCLE_SECONDS)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetEase(engine::Ease::InOutQuad)
                 .SetUnscaled();
}

void Skill::TryToStartFlashAnimation() {
    if (!flash || !button || button->interactable()) return;
    // The old flash is killed before the alpha is reset, so that it cannot write over the new
    // start.
    _flash.Kill();
    flash->color.a = 0;
    // Yoyo counts each direction as a loop: 2 × 2 loops of 0.5 s last 2 s, and the even count ends
    // on a transparent overlay.
    _flash = engine::Tweens::Alpha(*flash, 1, FLASH_HALF_RUN_SECONDS)
                 .SetLoops(FLASH_RUNS * 2, engine::LoopType::Yoyo)
                 .SetEase(engine::Ease::InOutQuad)
                 .SetUnscaled();
}

bool Skill::IsFlashAnimationOn() const {
    return _flash.IsActive();
}

void Skill::SetText(const std::string& label) {
    if (text) text->text = label;
    if (cover) cover->SetActive(!label.empty());
}

void Skill::OnDestroy() {
    // The pulse loops without end, so it stops only when killed.
    _pulse.Kill();
    _rest.Kill();
    _flash.Kill();
}

}  // namespace game
