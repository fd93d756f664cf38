/*
 * Advances the game and real-time clocks by one capped delta per frame.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float unscaledDelta) {
    // A 0.5 s frame counts as 1/3 s; at time scale 0.5, game time then gains 1/6 s. Negative
    // deltas become 0.
    _unscaledDeltaTime = std::clamp(unscaledDelta, 0.0f, MAXIMUM_DELTA_TIME);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _time += _deltaTime;
    _unscaledTime += _unscaledDeltaTime;
    ++_frameCount;
}

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = 0;
    _time = _unscaledTime = 0;
    _timeScale = 1;
    _frameCount = 0;
}

}  // namespace engine
