/*
 * Manages the lifetime of coroutine frames held by a Routine and, when a coroutine suspends, notes
 * in its promise what it waits for.
 */
#include "engine/core/routine.h"

#include "engine/core/time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed before the new one is taken over, or it would leak.
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    // After Release the handle is empty, so the scheduler's frame is left alone.
    if (_handle) _handle.destroy();
}

void NextFrameAwaiter::await_suspend(Routine::Handle h) const noexcept {
    auto& promise = h.promise();
    promise.waitKind = Routine::WaitKind::NextFrame;
    promise.waitFrame = Time::frameCount();
}

void WaitForSeconds::Awaiter::await_suspend(Routine::Handle h) const noexcept {
    auto& promise = h.promise();
    promise.waitKind = realTime ? Routine::WaitKind::RealSeconds : Routine::WaitKind::GameSeconds;
    promise.waitFrame = Time::frameCount();
    // At game time 12.0 a wait of 2.5 seconds gives 14.5, measured on the clock that matches
    // waitKind.
    promise.resumeAt = (realTime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble()) + seconds;
}

}  // namespace engine
