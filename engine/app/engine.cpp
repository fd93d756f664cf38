#include "engine/app/engine.h"

#include <chrono>

#include "engine/app/application.h"
#include "engine/app/frame_pacing.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "engine/locale/language.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/preferences_store.h"
#include "engine/render/font_cache.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/world/screen.h"

namespace engine {

void Engine::Reset() {
    // Objects first: their OnDestroy and OnDisable may still reach the store, tweens or pointers.
    Runtime::Reset();
    Runtime::SetRethrowExceptions(false);
    Tweens::Clear();
    Input::Reset();
    Resources::Clear();
    Settings::Clear();
    Settings::SetDataDir("");
    PreferencesStore::Install(nullptr);
    Clock::UseSystem();
    Clock::SetOffset(std::chrono::nanoseconds{0});
    Screen::SetSize(540, 960);
    FontCache::Clear();
    FramePacing::Reset();
    Button::SetPressMotion(true);
    Text::SetTextScale(1);
    Language::Set(std::string(Language::ENGLISH), Catalogue());
    FontCache::SetFallbacks(FontCache::DefaultFallbacks());
    Audio::Reset();
    Application::InstallFrameSystems();
}

}  // namespace engine
