#include "engine/core/routine.h"

#include "engine/core/time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void NextFrameAwaiter::await_suspend(Routine::Handle h) const noexcept {
    auto& promise = h.promise();
    promise.waitKind = Routine::WaitKind::NextFrame;
    promise.waitFrame = Time::frameCount();
}

void WaitForSeconds::Awaiter::await_suspend(Routine::Handle h) const noexcept {
    auto& promise = h.promise();
    promise.waitKind = Routine::WaitKind::GameSeconds;
    promise.waitFrame = Time::frameCount();
    promise.resumeAt = Time::timeAsDouble() + seconds;
}

}  // namespace engine
