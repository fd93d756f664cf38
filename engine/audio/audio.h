#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Short sound effects and one music loop, through SDL_mixer. The device opens with the
// application; headless runs (and so CI) use SDL's dummy driver, which mixes into nothing. When no
// device can be opened the game plays silent and says so once in the log: sound never stops a run.
//
// Sounds are OGG files under the data folder's `sounds/`, named without the extension
// ("coins_landed"), loaded on first use and kept.
class Audio {
public:
    // `dummyDevice`: mix into nothing (headless runs). Returns whether a device is open.
    static bool Open(bool dummyDevice);
    static void Close();

    // Plays an effect once, over whatever else plays, while effects are on.
    static void PlayEffect(std::string_view name);
    // Loops the music from its start; while music is off it starts when music is switched on.
    static void PlayMusic(std::string_view name);

    // Volumes from 0 to 1.
    static void SetEffects(bool on, float volume);
    static void SetMusic(bool on, float volume);

    // Hears every effect asked for, whether it plays or not: tests, and silent runs.
    static void SetRequestListener(std::function<void(std::string_view name)> listener);

    // Closes the device and forgets the sounds, the music and the listener (the engine's reset).
    static void Reset();
};

}  // namespace engine
