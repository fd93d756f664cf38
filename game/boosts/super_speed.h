#pragma once

#include <cstdint>

#include "engine/core/routine.h"
#include "game/boosts/skill.h"
#include "game/foundation/date_time.h"

namespace game {

// Runs everything that goes by game time (the drills, the return of broken blocks) four times as
// fast for 4 + 2 × level seconds; its 160 s cool-down starts when it ends. The only thing that
// changes the global time scale in play: whatever must keep the wall clock's pace (panels,
// countdowns, the ad, the store's commits) runs on real time.
//
// Closing the game freezes a running super speed: the seconds it had left at the last pause or
// quit run again at the next start, however long the game was closed.
class SuperSpeed : public Skill {
public:
    SuperSpeed() : Skill(SkillType::SuperSpeed) {}

    static constexpr float superSpeedMultiplier = 4.0f;
    static constexpr float defaultSpeedMultiplier = 1.0f;
    // The game's pace changed: the income per real second and the motions that keep the wall
    // clock's pace follow it.
    static inline Notification<> paceChanged;

    // When the running super speed ends; not stored (its record keeps the seconds left).
    DateTime endDate;

    BigInteger GetPriceForBuyingLevel() const override;
    void Use() override;

    // The last step of Skills.OnStart, once every skill record is bound: a super speed that was
    // running when the game was last closed runs the rest of its seconds.
    void OnStart();
    bool IsOn() const;

    void OnDestroy() override;

private:
    void StartSuperSpeed(double duration);
    engine::Routine SuperSpeedRoutine(double duration);
    // Sets the time scale and what shows it: the top bar's income per second and its crystals
    // button's pulse.
    static void ChangeTimeScale(float multiplier);
    // Pause or quit: the seconds still to run are stored for the next start.
    void OnApplicationPauseOrQuit();

    engine::RoutineHandle _run;
    bool _listening = false;
    // This skill has the time scale raised.
    bool _speeding = false;
};

}  // namespace game
