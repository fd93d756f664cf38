#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/notification.h"
#include "game/persistence/skills_data.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

// One skill on its round button of the main screen: bought and levelled with crystals, fired by
// a tap, then locked for its cool-down with the time left written on it. The cool-down is kept in
// the skill's record as an end time, so it runs on while the game is closed. Bomb, MidasTouch and
// SuperSpeed supply the price, value, gain, cool-down and what a use does.
//
// A ready button pulses; a locked or hidden one never does.
class Skill : public engine::Component {
public:
    // The size factor of the ready button's pulse.
    static constexpr float scale = 1.15f;
    // Raised once a use of any skill is complete.
    static inline Notification<> OnSkillUsed;

    // Set in the scene: the button whose tap fires the skill, the overlay that flashes when the
    // cool-downs are ended with crystals, and the label of the time left.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> flash;
    engine::Ref<engine::Text> text;
    // Dims the button while its label shows a time.
    engine::Ref<engine::Object> cover;
    // The skill's record, bound by Skills.OnStart.
    SkillData* data = nullptr;

    virtual BigInteger GetPriceForBuyingLevel() const { return BigInteger(); }
    virtual void Use() {}
    // From the economy in force: seconds the button stays locked after a use, the skill's value
    // at the record's level and what a level adds to it.
    float GetWaitTime() const;
    double GetCurrentValue() const;
    double GetLevelGain() const;

    // The button's tap. Taps that land in the same frame (two fingers on the button) fire the
    // skill once.
    void OnClick();

    static BigInteger GetPrice(int32_t level, const BigInteger& startPrice, const BigInteger& multiplier);
    // Raises OnSkillUsed.
    void SkillUsed();
    // Locks the button for `waitTime` seconds from now, stores that end and counts it down on the
    // label; once it has passed (and the flash has played out) the button pulses again.
    void DisableButtonForSomeTime(float waitTime);
    // Resumes the stored cool-down at start-up, with the time it still has to run.
    void ContinueWaiting();
    // Shows or hides the button; a shown one pulses while it is ready.
    void ShowOrHide(bool show);
    // Starts the endless pulse of a ready button, or stops it and brings the button back to its
    // size. A pulse that runs already goes on as it is.
    void ButtonPulseAnimation(bool start);
    bool IsPulsing() const { return _pulse.IsActive(); }
    // Flashes the overlay twice when the button is locked.
    void TryToStartFlashAnimation();
    bool IsFlashAnimationOn() const;
    // The button is shown and may be pressed.
    bool IsReady() const;
    // The stored end of waiting, pulled back (and saved) when it lies further ahead than one
    // cool-down: a clock set back or a damaged store. (A running super speed stores its run and
    // the cool-down after it, but only a stopped one counts down its end here.)
    DateTime EndOfWaiting();

    // Writes the label, with the cover under it while it shows anything.
    void SetText(const std::string& label);
    void ClearText() { SetText({}); }

    void OnDestroy() override;

protected:
    explicit Skill(SkillType type) : _type(type) {}

private:
    engine::Routine CoolDown(float waitTime, bool setEndDateOfWaiting);
    void StartCoolDown(float waitTime, bool setEndDateOfWaiting);

    engine::RoutineHandle _coolDown;
    engine::Tween _pulse;
    engine::Tween _rest;
    engine::Tween _flash;
    uint64_t _lastUseFrame = std::numeric_limits<uint64_t>::max();
    SkillType _type;
};

}  // namespace game
