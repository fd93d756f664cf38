#pragma once

#include "engine/core/log.h"

namespace game::testing {

// Boots the game scene headless, with no window and no renderer, on a virtual clock: tests
// advance time frame by frame and read the managers through their Instance().
class GameHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Loads the game scene and runs its first frame, in which the start-up chain runs.
    void Boot();
    void Frames(int count);
    // Runs frames of kFrame until `seconds` of real time have passed; the clock moves along.
    void Advance(double seconds);

    engine::LogCapture& log() { return log_; }

private:
    engine::LogCapture log_;
};

}  // namespace game::testing
