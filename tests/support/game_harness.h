#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/memory_preferences.h"

namespace game::testing {

// Boots the game scene headless, with no window and no renderer, on a virtual clock and an
// in-memory preferences store: tests advance time frame by frame and read the managers through
// their Instance().
class GameHarness {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;
    // The seed of every random draw in a harnessed game.
    static constexpr uint64_t HARNESS_SEED = 20261223;

    // A stored table of the save game: each key's entry holds the given text form in its envelope.
    static engine::MemoryPreferences::Table Entries(const std::map<std::string, std::string>& textForms);

    // `stored` is what earlier runs left flushed in the preferences store.
    explicit GameHarness(engine::MemoryPreferences::Table stored = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Loads the game scene and runs its first frame, in which the start-up chain runs; the game
    // is taken as faded in.
    void Boot();
    void Frames(int count);
    // One frame of any length, as a device that does not keep 60 frames a second runs them.
    void Frame(double seconds);
    // Runs frames of FRAME_SECONDS until `seconds` of real time have passed; the clock moves along,
    // exactly a second for every 60 frames.
    void Advance(double seconds);
    // Ends the run as a crash would, so that only what was flushed survives, and installs a store
    // holding that for the next Boot. The clock goes on from where it stood.
    void Relaunch();

    engine::MemoryPreferences& store() { return *_store; }
    // Where the player's settings live; like the saved game it outlives a Relaunch.
    engine::MemoryPreferences& settingsStore() { return *_settingsStore; }
    engine::LogCapture& log() { return _log; }
    // Replaces the settings' store, as a first start (an empty table) or a changed file would.
    void InstallSettings(engine::MemoryPreferences::Table stored);
    // The managers the last boot started, in order; none before the game scene has loaded.
    std::vector<std::string> StartUpTrace() const;

private:
    void Install(engine::MemoryPreferences::Table stored);

    engine::LogCapture _log;

    engine::MemoryPreferences* _store = nullptr;
    engine::MemoryPreferences* _settingsStore = nullptr;
    uint64_t _frames = 0;
};

}  // namespace game::testing
