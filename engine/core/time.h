#pragma once

#include <cstdint>

namespace engine {

// The game's clocks. Game time runs at the time scale; unscaled time ignores it. The runtime
// advances both once per frame, with the frame's delta capped so that a stall (a breakpoint, a
// slow load) does not jump the game forward.
class Time {
public:
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // Seconds of game time since start, as a float and in full precision.
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static uint64_t frameCount() { return frameCount_; }

    // Starts a new frame that lasted `unscaledDelta` seconds of real time.
    static void BeginFrame(float unscaledDelta);
    static void Reset();

private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline uint64_t frameCount_ = 0;
};

}  // namespace engine
