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
    const auto kind = realTime ? Routine::WaitKind::RealSeconds : Routine::WaitKind::GameSeconds;
    const double now = realTime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
    // A wait begun in the step that a wait on the same clock ended counts from that wait's
    // deadline, not from the frame that noticed it, so a loop of one-second waits ticks 60 times a
    // minute at any frame rate. Fallen a whole wait behind (a frame longer than the wait), it
    // counts from now again rather than piling up catch-up steps.
    const double next = promise.waitKind == kind ? promise.resumeAt + seconds : now + seconds;
    promise.waitKind = kind;
    promise.waitFrame = Time::frameCount();
    promise.resumeAt = next > now ? next : now + seconds;
}

}  // namespace engine
