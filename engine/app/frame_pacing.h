#pragma once

namespace engine {

// How long each frame of the application loop lasts. At full rate 60 frames a second; with the
// battery saver 30, and 10 once the player has not touched the screen (nor moved the mouse, nor
// pressed a key) for IDLE_AFTER_SECONDS: an idle game mostly waits for its drills, and a tenth of a
// second is smooth enough to watch them. The next touch brings back the saver's 30 at once.
//
// Times are the loop's own seconds since it started: virtual in headless runs, real otherwise.
class FramePacing {
public:
    static constexpr double FULL_RATE_SECONDS = 1.0 / 60.0;
    static constexpr double SAVER_SECONDS = 1.0 / 30.0;
    static constexpr double IDLE_SECONDS = 1.0 / 10.0;
    static constexpr double IDLE_AFTER_SECONDS = 10;

    // The full rate, FULL_RATE_SECONDS until a game asks for another.
    static void SetTargetFrameRate(int framesPerSecond);
    static void SetBatterySaver(bool on);
    static bool batterySaver();
    // The player did something at `now`.
    static void NotifyActivity(double now);
    // The length of the frame that starts at `now`.
    static double FrameSeconds(double now);
    // Full rate, no activity yet (the engine's reset).
    static void Reset();
};

}  // namespace engine
