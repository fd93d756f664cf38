#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/boosts/skills_rules.h"
#include "game/foundation/notification.h"
#include "game/foundation/singleton.h"

namespace game {

class Bomb;
class MidasTouch;
class Skill;
class SuperSpeed;

// The bomb, Midas touch and super speed: their records, which of their buttons the main screen
// shows, their purchase, and the refresh that ends every cool-down at once for crystals.
class Skills : public Singleton<Skills>, public SkillsRules {
public:
    // Set in the scene.
    engine::Ref<Bomb> bomb;
    engine::Ref<MidasTouch> midasTouch;
    engine::Ref<SuperSpeed> superSpeed;

    // Raised whenever a skill's record changes (a level bought, a cool-down started, refreshed
    // or over), so that what depends on them can look again.
    Notification<> skillsChanged;

    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
    void OnEnable() override;
    void OnDisable() override;
    // Throws when read before the start-up chain bound the records.
    SkillsData& data() const;
    // The skill component of a type; none when the scene has none.
    Skill* SkillOf(SkillType type) const;

    // Shows the buttons of the skills bought and hides the others.
    void UpdateButtons();
    bool ShouldShowButton(SkillType type) const;
    // One level more. The caller has taken the price.
    void BuyUpgradeLevel(SkillData& skillData);
    // The panel's texts: "6" or "6s", and "+1" or "+2s"; empty before the first level.
    static std::string GetCurrentValue(const Skill& skill);
    static std::string GetUpgradeValue(const Skill& skill);
    void Save();
    void OnSkillsChanged();

    // Ends every cool-down now and takes refreshCrystalsPrice crystals. Only while CanRefresh().
    void Refresh();
    // Some skill is bought, and some bought skill is cooling down (a running super speed is not
    // cooling down: its cool-down starts when it ends).
    bool CanRefresh() const;
    bool WasAnySkillBought() const;
    bool IsThereAnySkillThatCanNotBeUsed() const;

private:
    void ReadRecords();
    // Reduced motion switched on stills the ready buttons' pulses; switched off starts them.
    void OnSettingsChanged();
    engine::Routine PulseAfterRefresh();
    // Super speed is running: its button and label belong to its run.
    bool IsSuperSpeedOn() const;

    SkillsData* _data = nullptr;
};

}  // namespace game
