#include "game/persistence/player_settings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/frame_pacing.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/locale/language.h"
#include "engine/prefs/preferences.h"
#include "engine/render/font_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/persistence/languages.h"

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
    // The first start speaks the system's language, and keeps it from then on. Without a store
    // (tests, tools) the game speaks English.
    if (s.current.language.empty() && s.store) {
        static constexpr auto CODES = LanguageCodes();
        s.current.language = engine::Language::Match(engine::Language::SystemPreferences(), CODES);
        engine::Log::Info("Language chosen from the system's: " + s.current.language + ".");
        s.store->Set(KEY, s.current.ToJson());
        Flush();
    }
    if (s.current.language.empty()) s.current.language = engine::Language::ENGLISH;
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
    changed.Invoke();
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
    engine::Text::SetTextScale(static_cast<float>(settings.textSize) / 100);
    if (settings.language != engine::Language::code()) {
        engine::Language::Set(settings.language);
        // Chinese and Japanese share characters that each draws its own way: Chinese puts its own cut
        // before the Japanese one.
        using engine::FontCache;
        std::vector<std::string> fallbacks = FontCache::DefaultFallbacks();
        if (settings.language.starts_with("zh"))
            std::swap(*std::find(fallbacks.begin(), fallbacks.end(), FontCache::JAPANESE_FONT),
                      *std::find(fallbacks.begin(), fallbacks.end(), FontCache::CHINESE_FONT));
        FontCache::SetFallbacks(std::move(fallbacks));
    }
}

}  // namespace game
