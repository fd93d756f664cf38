#include "engine/core/time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float unscaledDelta) {
    unscaledDeltaTime_ = std::clamp(unscaledDelta, 0.0f, kMaximumDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    time_ = unscaledTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

}  // namespace engine
