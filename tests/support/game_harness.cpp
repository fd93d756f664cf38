#include "support/game_harness.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/app/engine.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/preferences_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "game/foundation/random_functions.h"
#include "game/persistence/player.h"
#include "game/persistence/player_settings.h"
#include "game/persistence/save_entry_format.h"
#include "game/persistence/save_game_data.h"
#include "game/scenes/game_start_up.h"
#include "game/scenes/scenes.h"
#include "game/ui/fader.h"

namespace game::testing {

engine::MemoryPreferences::Table GameHarness::Entries(const std::map<std::string, std::string>& textForms) {
    engine::MemoryPreferences::Table table;
    for (const auto& [key, text] : textForms)
        table[SaveGameData::EntryName(key)] = SaveEntryFormat::Encode(text);
    return table;
}

GameHarness::GameHarness(engine::MemoryPreferences::Table stored) {
    engine::Engine::Reset();
    engine::Runtime::SetRethrowExceptions(true);
    engine::Clock::UseVirtual(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} +
                              std::chrono::hours{9});
    // Every scenario draws the same random numbers on every run, so a test never passes or fails
    // by the luck of the draw.
    RandomFunctions::Seed(HARNESS_SEED);
    // A first start speaks the system's language: every scenario runs on an English one, whatever
    // the machine's.
    setenv("LANGUAGE", "en_US", 1);
    Install(std::move(stored));
    InstallSettings({});
    Scenes::Register();
}

GameHarness::~GameHarness() {
    engine::Engine::Reset();
    PlayerSettings::Install(nullptr);
}

void GameHarness::InstallSettings(engine::MemoryPreferences::Table stored) {
    auto store = std::make_unique<engine::MemoryPreferences>(std::move(stored));
    _settingsStore = store.get();
    PlayerSettings::Install(std::move(store));
}

void GameHarness::Install(engine::MemoryPreferences::Table stored) {
    auto store = std::make_unique<engine::MemoryPreferences>(std::move(stored));
    _store = store.get();
    engine::PreferencesStore::Install(std::move(store));
}

void GameHarness::Boot() {
    engine::SceneManager::LoadScene(Scenes::GAME);
    engine::SceneManager::ProcessPending();
    Frames(1);
    // A player sees the game fade in and can tap it once it has; a test starts there at once.
    for (Fader* fader : engine::Runtime::FindObjectsOfType<Fader>()) {
        if (fader->canvasGroup) engine::Tweens::Kill(*fader->canvasGroup, true);
    }
}

void GameHarness::Frames(int count) {
    using std::chrono::nanoseconds;
    for (int i = 0; i < count; ++i) {
        // Whole nanoseconds per frame would lose a little every frame; the clock instead stands
        // at frames / 60 seconds, rounded down, so whole seconds of frames are whole seconds.
        const auto before = nanoseconds(_frames * 1'000'000'000 / 60);
        ++_frames;
        engine::Clock::Advance(nanoseconds(_frames * 1'000'000'000 / 60) - before);
        engine::Runtime::Tick(FRAME_SECONDS);
    }
}

void GameHarness::Frame(double seconds) {
    engine::Clock::Advance(std::chrono::nanoseconds(std::llround(seconds * 1e9)));
    engine::Runtime::Tick(static_cast<float>(seconds));
}

void GameHarness::Advance(double seconds) {
    const int frames = static_cast<int>(seconds / FRAME_SECONDS + 0.5);
    Frames(frames);
}

void GameHarness::Relaunch() {
    engine::MemoryPreferences::Table flushed = _store->Flushed();
    engine::MemoryPreferences::Table settings = _settingsStore->Flushed();
    engine::Runtime::Reset();
    Install(std::move(flushed));
    InstallSettings(std::move(settings));
}

std::vector<std::string> GameHarness::StartUpTrace() const {
    const std::vector<GameStartUp*> startUps = engine::Runtime::FindObjectsOfType<GameStartUp>();
    if (startUps.empty()) return {};
    const std::vector<std::string_view>& sequence = startUps.front()->sequence();
    return {sequence.begin(), sequence.end()};
}

}  // namespace game::testing
