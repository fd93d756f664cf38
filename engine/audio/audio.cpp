/*
 * Plays overlapping effects and one looping track through SDL_mixer, with all state in one shared
 * struct. Settings and the music's name are stored even while no device is open, and Open applies
 * them. Effects are loaded on first play and kept until Close, which also frees the music.
 * StartMusic is the one place where music begins; Open, PlayMusic and SetMusic all call it, and it
 * does nothing unless the conditions for playing are met.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int CHANNELS = 2;
constexpr int CHUNK_SAMPLES = 1024;
// Effects may overlap: coins landing over a block breaking over a level-up.
constexpr int MIXING_CHANNELS = 16;

struct State {
    bool open = false;
    bool effectsOn = true;
    float effectsVolume = 1;
    bool musicOn = true;
    float musicVolume = 1;
    std::string musicName;
    Mix_Music* music = nullptr;
    std::map<std::string, Mix_Chunk*, std::less<>> effects;
    std::function<void(std::string_view)> listener;
};

State& S() {
    static State state;
    return state;
}

// Rounds to the mixer's whole steps, of which MIX_MAX_VOLUME is 128: 0.7 gives 89.6, plus 0.5 is
// 90.1, so 90. Values outside 0 to 1 are clamped first.
int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

std::string SoundPath(std::string_view name) {
    return Paths::Data("sounds/" + std::string(name) + ".ogg");
}

Mix_Chunk* Effect(std::string_view name) {
    State& s = S();
    if (auto it = s.effects.find(name); it != s.effects.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(SoundPath(name).c_str());
    // A missing file is remembered as missing, so it is reported once rather than on every play.
    if (!chunk) Log::Error("Sound '" + std::string(name) + "' cannot be loaded: " + Mix_GetError());
    s.effects.emplace(std::string(name), chunk);
    return chunk;
}

void StartMusic() {
    State& s = S();
    if (!s.open || !s.musicOn || s.musicName.empty() || Mix_PlayingMusic()) return;
    if (!s.music) {
        s.music = Mix_LoadMUS(SoundPath(s.musicName).c_str());
        if (!s.music) {
            Log::Error("Music '" + s.musicName + "' cannot be loaded: " + Mix_GetError());
            // Forgetting the name keeps later SetMusic calls from trying and logging the same
            // failure again; a new PlayMusic call does try again.
            s.musicName.clear();
            return;
        }
    }
    Mix_VolumeMusic(MixerVolume(s.musicVolume));
    if (Mix_PlayMusic(s.music, -1) != 0) Log::Error(std::string("Music cannot be played: ") + Mix_GetError());
}

}  // namespace

bool Audio::Open(bool dummyDevice) {
    State& s = S();
    if (s.open) return true;
    // SDL picks the driver while the audio subsystem starts, so the hint has to come first.
    if (dummyDevice) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound: the audio system cannot start (") + SDL_GetError() + ").");
        return false;
    }
    if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, CHANNELS, CHUNK_SAMPLES) != 0) {
        Log::Info(std::string("No sound: no audio device can be opened (") + Mix_GetError() + ").");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(MIXING_CHANNELS);
    s.open = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("Sound plays through the '") + (driver ? driver : "unknown") + "' audio driver.");
    Mix_Volume(-1, MixerVolume(s.effectsVolume));
    StartMusic();
    return true;
}

void Audio::Close() {
    State& s = S();
    if (!s.open) return;
    // Playback stops before the sounds are freed, and they are freed before the device closes.
    // musicName is kept, so a later Open starts the same track again.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : s.effects)
        if (chunk) Mix_FreeChunk(chunk);
    s.effects.clear();
    if (s.music) Mix_FreeMusic(s.music);
    s.music = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
}

void Audio::PlayEffect(std::string_view name) {
    State& s = S();
    if (s.listener) s.listener(name);
    if (!s.open || !s.effectsOn) return;
    // Channel -1 means the first free one; when all are busy the effect is dropped.
    if (Mix_Chunk* chunk = Effect(name)) Mix_PlayChannel(-1, chunk, 0);
}

void Audio::PlayMusic(std::string_view name) {
    State& s = S();
    // Asking for the track that is already playing leaves it running instead of starting it over.
    if (s.musicName == name && (!s.open || Mix_PlayingMusic())) return;
    if (s.open) Mix_HaltMusic();
    if (s.music) Mix_FreeMusic(s.music);
    s.music = nullptr;
    s.musicName = name;
    StartMusic();
}

void Audio::SetEffects(bool on, float volume) {
    State& s = S();
    s.effectsOn = on;
    s.effectsVolume = volume;
    if (!s.open) return;
    Mix_Volume(-1, MixerVolume(volume));
    if (!on) Mix_HaltChannel(-1);
}

void Audio::SetMusic(bool on, float volume) {
    State& s = S();
    s.musicOn = on;
    s.musicVolume = volume;
    if (!s.open) return;
    Mix_VolumeMusic(MixerVolume(volume));
    // Music is halted, not paused, so switching it on again starts the track from its beginning.
    if (!on)
        Mix_HaltMusic();
    else
        StartMusic();
}

void Audio::SetRequestListener(std::function<void(std::string_view name)> listener) {
    S().listener = std::move(listener);
}

void Audio::Reset() {
    Close();
    S() = State{};
}

}  // namespace engine
