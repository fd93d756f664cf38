#include "game/persistence/player_settings.h"

#include <string>
#include <vector>

#include "engine/app/frame_pacing.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "game/foundation/event_manager.h"
#include "game/foundation/event_name.h"

namespace game {

namespace {

struct State {
    std::unique_ptr<engine::Preferences> store;
    SettingsData current;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void PlayerSettings::Install(std::unique_ptr<engine::Preferences> store) {
    State& s = S();
    Flush();
    s.store = std::move(store);
    s.current = SettingsData{};
    if (s.store) {
        if (const auto stored = s.store->Get(KEY)) {
            std::vector<std::string> problems;
            s.current = SettingsData::FromJson(*stored, problems);
            for (const std::string& problem : problems)
                engine::Log::Error("Stored setting left at its default: " + problem + ".");
        }
    }
    Apply();
}

const SettingsData& PlayerSettings::Current() {
    return S().current;
}

void PlayerSettings::Change(const SettingsData& settings, bool flush) {
    State& s = S();
    if (settings == s.current) return;
    s.current = settings;
    if (s.store) s.store->Set(KEY, settings.ToJson());
    if (flush) Flush();
    Apply();
    EventManager::TriggerEvent(EventName::SETTINGS_CHANGED);
}

void PlayerSettings::Flush() {
    // A failure is logged by the store, and the change is written with the next flush.
    if (S().store) S().store->Save();
}

void PlayerSettings::Apply() {
    const SettingsData& settings = S().current;
    DisplayedAmount::SetNotation(settings.numberNotation);
    engine::Audio::SetEffects(settings.soundEffects, settings.soundEffectsVolume);
    engine::Audio::SetMusic(settings.music, settings.musicVolume);
    engine::FramePacing::SetBatterySaver(settings.batterySaver);
    engine::Button::SetPressMotion(!settings.reducedMotion);
}

}  // namespace game
