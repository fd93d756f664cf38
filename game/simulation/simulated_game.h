#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/prefs/memory_preferences.h"
#include "game/services/instant_ad_network.h"

namespace game {

// The game as a phone would run it, without a screen: the real game scene on a virtual clock and
// an in-memory store, played frame by frame at the game's own frame pacing, closed, sent to the
// background and opened again. Nothing is drawn and no time is waited for.
//
// Time is counted in sixtieths of a second, so frames of 1/60, 1/30 and 1/10 s and whole seconds
// away add up exactly, and the wall clock stands at the same instant on every machine.
class SimulatedGame {
public:
    static constexpr int64_t TICKS_PER_SECOND = 60;

    struct Options {
        int width = 540;
        int height = 960;
        uint64_t seed = 1;
        // The wall clock at the start of the run (UTC).
        std::chrono::system_clock::time_point start;
        // The player's own settings.
        bool batterySaver = false;
        bool reducedMotion = false;
        // The share of ad requests the network fills.
        float adFillRate = 1;
    };

    explicit SimulatedGame(const Options& options);
    ~SimulatedGame();
    SimulatedGame(const SimulatedGame&) = delete;
    SimulatedGame& operator=(const SimulatedGame&) = delete;

    // Starts the game: the game scene loads and its first frame runs the start-up chain.
    void Launch();
    // One frame, as long as the game's frame pacing asks for, but no longer than `maxTicks`: a
    // frame ends where the caller needs the game to stand (a minute's end, a session's end).
    void Frame(int64_t maxTicks = TICKS_PER_SECOND);
    // The player closes the game: the quit handlers commit and everything else is gone, as with
    // the end of the process; the store keeps what reached the disk.
    void Quit();
    // The game goes to the background and comes back; no frame runs in between.
    void Pause();
    void Resume();
    // Time passes with no frame: the game is closed or in the background.
    void Away(int64_t ticks);
    // The player touched the screen in the frame about to run: full frame rate again.
    void NotifyActivity() { _touched = true; }

    bool paused() const { return _paused; }
    // Ticks since the run began.
    int64_t ticks() const { return _ticks; }
    double seconds() const { return static_cast<double>(_ticks) / TICKS_PER_SECOND; }
    // Frames run since the run began.
    int64_t frames() const { return _frames; }
    // Rewarded ads the player watched in the current launch.
    int64_t adsWatched() const;

private:
    void InstallStores(engine::MemoryPreferences::Table saved, engine::MemoryPreferences::Table settings);
    void AdvanceClock(int64_t ticks);

    Options _options;
    engine::MemoryPreferences* _store = nullptr;
    engine::MemoryPreferences* _settingsStore = nullptr;
    engine::Ref<InstantAdNetwork> _ads;
    int64_t _ticks = 0;
    int64_t _frames = 0;
    int64_t _launches = 0;
    bool _running = false;
    bool _paused = false;
    bool _touched = false;
};

}  // namespace game
