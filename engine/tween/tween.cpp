/*
 * Forwards each setting to the shared tween state through a weak pointer, so a handle neither
 * keeps a tween running nor breaks when it is gone.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_state.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (auto s = _state.lock()) s->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto s = _state.lock()) {
        // Negative counts all become -1; 0 still plays one cycle, because the count is checked
        // after a cycle ends.
        s->loops = loops < 0 ? -1 : loops;
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto s = _state.lock()) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto s = _state.lock()) s->delay = seconds;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = _state.lock()) s->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    auto s = _state.lock();
    return s && !s->finished && s->life && s->life->alive;
}

void Tween::Kill(bool complete) {
    // With the target gone, completion is dropped, since applying the end value would reach into a
    // destroyed object.
    if (auto s = _state.lock(); s && !s->finished) FinishTween(*s, complete && s->life->alive);
}

}  // namespace engine
