#pragma once

#include <cstdint>

namespace engine {

// The game's clocks. Game time runs at the time scale; unscaled time ignores it. The runtime
// advances both once per frame, with the frame's delta capped so that a stall (a breakpoint, a
// slow load) does not jump the game forward.
class Time {
public:
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

    static float deltaTime() { return _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    // Seconds of game time since start, as a float and in full precision.
    static float time() { return static_cast<float>(_time); }
    static double timeAsDouble() { return _time; }
    static float unscaledTime() { return static_cast<float>(_unscaledTime); }
    static double unscaledTimeAsDouble() { return _unscaledTime; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    static uint64_t frameCount() { return _frameCount; }

    // Starts a new frame that lasted `unscaledDelta` seconds of real time.
    static void BeginFrame(float unscaledDelta);
    static void Reset();

private:
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline float _timeScale = 1;
    static inline uint64_t _frameCount = 0;
};

}  // namespace engine
