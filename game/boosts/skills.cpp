#include "game/boosts/skills.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "game/boosts/bomb.h"
#include "game/boosts/midas_touch.h"
#include "game/boosts/super_speed.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/persistence/motion.h"
#include "game/persistence/player.h"
#include "game/persistence/player_settings.h"
#include "game/persistence/save_game.h"
#include "game/persistence/save_key_name.h"
#include "game/services/events_manager_methods.h"

namespace game {

namespace {
// Seconds of real time between a refresh and the pulse of the buttons it made ready.
constexpr float PULSE_AFTER_REFRESH_SECONDS = 2;
}  // namespace

void Skills::OnStart() {
    ReadRecords();
    for (SkillData& record : _data->skills) {
        Skill* skill = SkillOf(record.type);
        if (!skill) continue;
        // The skill keeps a raw pointer into the vector, so the list must not grow, shrink or be
        // replaced after this loop. That is why ReadRecords finishes its repairs first.
        skill->data = &record;
        // A running super speed sets its own cool-down when it ends; an unbought skill has none.
        const bool running = record.type == SkillType::SuperSpeed && record.timeLeft > 0;
        if (record.level > 0 && !running && IsWaiting(record, Player::DateTimeUtcNow()))
            skill->ContinueWaiting();
    }
    UpdateButtons();
    // Comes last, when super speed's record is bound and its button is already shown or hidden.
    if (superSpeed) superSpeed->OnStart();
}

void Skills::OnEnable() {
    PlayerSettings::changed.Subscribe(Listener::Of(this, &Skills::OnSettingsChanged));
}

void Skills::OnDisable() {
    PlayerSettings::changed.Unsubscribe(Listener::Of(this, &Skills::OnSettingsChanged));
}

// Runs on every settings change, whichever setting it was. That does no harm: ButtonPulseAnimation
// leaves a running pulse alone, starts none on a locked or hidden button, and does nothing when
// told to stop a button at rest.
void Skills::OnSettingsChanged() {
    const bool still = Motion::IsReduced();
    // The three references have different types, so each is cast to the shared base to fit one
    // list.
    for (Skill* skill : {static_cast<Skill*>(bomb.Get()), static_cast<Skill*>(midasTouch.Get()),
                         static_cast<Skill*>(superSpeed.Get())}) {
        if (skill) skill->ButtonPulseAnimation(!still);
    }
}

void Skills::ReadRecords() {
    _data = &Player::skillsData();
    if (_data->skills.empty()) {
        _data->skills = NewGameSkills();
        Save();
        return;
    }
    bool repaired = false;
    for (const std::string& problem : RepairList(*_data)) {
        SaveGame::ReportDamagedEntry(SaveKeyName::SKILLS, problem);
        repaired = true;
    }
    for (SkillData& record : _data->skills) {
        // Only a bought super speed runs for a while, and never longer than one run at its level.
        const double longest =
            record.type == SkillType::SuperSpeed && record.level > 0
                ? SkillsRules::GetCurrentValue(record.level, GetRow(SkillType::SuperSpeed).startValue,
                                               GetRow(SkillType::SuperSpeed).levelGain)
                : 0;
        const double timeLeft = ReadTimeLeft(record.timeLeft, longest);
        // Written with != so that a NaN, which equals nothing, is replaced too.
        if (timeLeft != record.timeLeft) {
            engine::Log::Error("The stored time left of " + std::string(SkillTypeName(record.type)) + ", " +
                               std::to_string(record.timeLeft) + " s, cannot be run; it reads as " +
                               std::to_string(timeLeft) + " s.");
            record.timeLeft = timeLeft;
            repaired = true;
        }
    }
    if (repaired) Save();
}

SkillsData& Skills::data() const {
    if (!_data) throw std::logic_error("The skills are read before the stored game was loaded.");
    return *_data;
}

Skill* Skills::SkillOf(SkillType type) const {
    switch (type) {
        case SkillType::Bomb:
            return bomb.Get();
        case SkillType::MidasTouch:
            return midasTouch.Get();
        case SkillType::SuperSpeed:
            return superSpeed.Get();
    }
    return nullptr;
}

// BuyUpgradeLevel does not call this, so buying a first level does not by itself show the button.
void Skills::UpdateButtons() {
    for (size_t i = 0; i < TYPE_COUNT; ++i) {
        const auto type = static_cast<SkillType>(i);
        if (Skill* skill = SkillOf(type)) skill->ShowOrHide(ShouldShowButton(type));
    }
}

bool Skills::ShouldShowButton(SkillType type) const {
    for (const SkillData& record : data().skills) {
        if (record.type == type) return record.level > 0;
    }
    return false;
}

void Skills::BuyUpgradeLevel(SkillData& skillData) {
    if (IsAtMaxLevel(skillData)) {
        engine::Log::Error("No level of " + std::string(SkillTypeName(skillData.type)) + " is sold past " +
                           std::to_string(MAX_LEVEL) + ".");
        return;
    }
    // What the panel charged for the level: its price before the level rises.
    const BigInteger price = SkillsRules::GetPrice(skillData.type, skillData.level);
    ++skillData.level;
    Save();
    EventsManagerMethods::OnSkillWasBought(skillData.type, price);
}

std::string Skills::GetCurrentValue(const Skill& skill) {
    // A skill with no record bound counts as level 0, which gives an empty text.
    const int32_t level = skill.data ? skill.data->level : 0;
    return GetCurrentValueText(level, skill.GetCurrentValue(),
                               skill.data && skill.data->type == SkillType::SuperSpeed);
}

std::string Skills::GetUpgradeValue(const Skill& skill) {
    const int32_t level = skill.data ? skill.data->level : 0;
    return GetUpgradeValueText(level, skill.GetLevelGain(),
                               skill.data && skill.data->type == SkillType::SuperSpeed);
}

void Skills::Save() {
    // Stored before listeners are told, so that whatever they read matches the store.
    Player::SaveSkills(data());
    OnSkillsChanged();
}

void Skills::OnSkillsChanged() {
    skillsChanged.Invoke();
}

void Skills::Refresh() {
    const DateTime now = Player::DateTimeUtcNow();
    for (SkillData& record : data().skills) record.endDateOfWaiting = now;
    Player::SubtractCrystals(BigInteger(refreshCrystalsPrice));
    Save();
    EventsManagerMethods::OnSkillResetWasUsed(BigInteger(refreshCrystalsPrice));
    // The running cool-downs see their end passed at their next step, within a second; the labels
    // clear and the buttons flash now.
    const bool superSpeedOn = IsSuperSpeedOn();
    for (Skill* skill : {static_cast<Skill*>(bomb.Get()), static_cast<Skill*>(midasTouch.Get()),
                         static_cast<Skill*>(superSpeed.Get())}) {
        if (!skill || (skill == superSpeed.Get() && superSpeedOn)) continue;
        skill->ClearText();
        skill->TryToStartFlashAnimation();
    }
    StartRoutine(PulseAfterRefresh());
}

// CoolDown also starts the pulse once the flash is over. Whichever comes second finds the pulse
// running and changes nothing, so the two need no fixed order.
engine::Routine Skills::PulseAfterRefresh() {
    co_await WaitForSecondsPool::Get(PULSE_AFTER_REFRESH_SECONDS, true);
    // Asked again after the wait, since super speed may have started or ended in those two
    // seconds.
    const bool superSpeedOn = IsSuperSpeedOn();
    if (bomb) bomb->ButtonPulseAnimation(true);
    if (midasTouch) midasTouch->ButtonPulseAnimation(true);
    if (superSpeed && !superSpeedOn) superSpeed->ButtonPulseAnimation(true);
}

bool Skills::CanRefresh() const {
    return WasAnySkillBought() && IsThereAnySkillThatCanNotBeUsed();
}

bool Skills::WasAnySkillBought() const {
    for (const SkillData& record : data().skills) {
        if (record.level > 0) return true;
    }
    return false;
}

bool Skills::IsThereAnySkillThatCanNotBeUsed() const {
    const DateTime now = Player::DateTimeUtcNow();
    for (const SkillData& record : data().skills) {
        if (record.level <= 0 || !IsWaiting(record, now)) continue;
        // While it runs, the record already holds an end that lies beyond the run, so IsWaiting
        // alone would count it as cooling down.
        if (record.type == SkillType::SuperSpeed && IsSuperSpeedOn()) continue;
        return true;
    }
    return false;
}

bool Skills::IsSuperSpeedOn() const {
    return superSpeed && superSpeed->IsOn();
}

}  // namespace game
