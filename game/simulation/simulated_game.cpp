/*
 * Hosts the real game scene on a virtual clock and in-memory stores, and moves it through
 * launches, frames, pauses and quits. Engine state is global, so the constructor resets it and
 * only one such game can sensibly exist at a time. Time moves in whole ticks through AdvanceClock,
 * either with a frame or with time away. The flags for running and paused decide which calls are
 * allowed: frames need a game on screen, time away needs one that is not.
 */
#include "game/simulation/simulated_game.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/app/engine.h"
#include "engine/app/frame_pacing.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences_store.h"
#include "engine/tween/tweens.h"
#include "engine/world/screen.h"
#include "game/foundation/random_functions.h"
#include "game/persistence/player_settings.h"
#include "game/scenes/scenes.h"

namespace game {

namespace {
// The ad network draws from a stream of its own, so an ad more or less does not move every
// later draw of the game.
constexpr uint64_t AD_STREAM = 0x9E3779B97F4A7C15ull;
}  // namespace

// The stores go in before the settings are read and changed, so the change lands in this game's
// own memory.
SimulatedGame::SimulatedGame(const Options& options) : _options(options) {
    engine::Engine::Reset();
    engine::Screen::SetWindowSize(options.width, options.height);
    engine::Clock::UseVirtual(options.start);
    RandomFunctions::Seed(options.seed);
    InstallStores({}, {});
    SettingsData settings = PlayerSettings::Current();
    settings.batterySaver = options.batterySaver;
    settings.reducedMotion = options.reducedMotion;
    settings.soundEffects = false;
    settings.music = false;
    PlayerSettings::Change(settings);
    Scenes::Register();
}

SimulatedGame::~SimulatedGame() {
    engine::Engine::Reset();
    PlayerSettings::Install(nullptr);
}

void SimulatedGame::InstallStores(engine::MemoryPreferences::Table saved,
                                  engine::MemoryPreferences::Table settings) {
    // The raw pointer is taken before ownership moves to the engine, and is renewed with each
    // install.
    auto store = std::make_unique<engine::MemoryPreferences>(std::move(saved));
    _store = store.get();
    engine::PreferencesStore::Install(std::move(store));
    auto settingsStore = std::make_unique<engine::MemoryPreferences>(std::move(settings));
    _settingsStore = settingsStore.get();
    PlayerSettings::Install(std::move(settingsStore));
}

void SimulatedGame::Launch() {
    if (_running) throw std::logic_error("The simulated game is already running.");
    ++_launches;
    // The launch number, counted from 1, is mixed into the seed so that a relaunch does not repeat
    // the ad draws of the launch before.
    _ads = InstantAdNetwork::Install(_options.seed ^ (AD_STREAM * static_cast<uint64_t>(_launches)),
                                     _options.adFillRate);
    engine::SceneManager::LoadScene(Scenes::GAME);
    engine::SceneManager::ProcessPending();
    // Set before the first frame, because Frame throws while the game is not running.
    _running = true;
    _paused = false;
    Frame();
}

void SimulatedGame::AdvanceClock(int64_t ticks) {
    using std::chrono::nanoseconds;
    // The clock stands at ticks / 60 s, rounded down to the nanosecond, so that no frame loses a
    // fraction that the next would not give back.
    const auto before = nanoseconds(_ticks * 1'000'000'000 / TICKS_PER_SECOND);
    // Both instants are computed from the total. The first tick ends at 16666666 ns and the second
    // at 33333333 ns, so the steps are 16666666 and 16666667 ns and no error builds up.
    _ticks += ticks;
    engine::Clock::Advance(nanoseconds(_ticks * 1'000'000'000 / TICKS_PER_SECOND) - before);
}

void SimulatedGame::Frame(int64_t maxTicks) {
    if (!_running || _paused) throw std::logic_error("A frame of a simulated game that is not running.");
    const double frameSeconds = engine::FramePacing::FrameSeconds(seconds());
    // A pacing of 1/30 s gives 2 ticks. The lower bound of 1 keeps time moving even when the
    // caller passes a limit of 0.
    const int64_t ticks =
        std::clamp<int64_t>(std::llround(frameSeconds * TICKS_PER_SECOND), 1, std::max<int64_t>(1, maxTicks));
    AdvanceClock(ticks);
    ++_frames;
    engine::Runtime::Tick(static_cast<float>(ticks) / TICKS_PER_SECOND);
    // As the application loop does: a touch, or a finger still down, keeps the full rate.
    if (_touched || engine::Input::touchCount() > 0) engine::FramePacing::NotifyActivity(seconds());
    _touched = false;
}

void SimulatedGame::Quit() {
    if (!_running) return;
    engine::Runtime::DispatchApplicationQuit();
    // Read after the quit handlers have run, so their last writes count, and before InstallStores
    // replaces the stores.
    engine::MemoryPreferences::Table saved = _store->Flushed();
    engine::MemoryPreferences::Table settings = _settingsStore->Flushed();
    engine::Runtime::Reset();
    engine::Tweens::Clear();
    engine::Input::Reset();
    InstallStores(std::move(saved), std::move(settings));
    _running = false;
    _paused = false;
}

void SimulatedGame::Pause() {
    if (!_running || _paused) return;
    engine::Runtime::DispatchApplicationPause(true);
    _paused = true;
}

void SimulatedGame::Resume() {
    if (!_running || !_paused) return;
    _paused = false;
    engine::Runtime::DispatchApplicationPause(false);
}

void SimulatedGame::Away(int64_t ticks) {
    if (_running && !_paused) throw std::logic_error("Time away from a game that is on screen.");
    AdvanceClock(ticks);
}

// Still answers for the last launch after a quit, since the network is replaced only by the next
// launch.
int64_t SimulatedGame::adsWatched() const {
    return _ads ? _ads->adsWatched : 0;
}

}  // namespace game
