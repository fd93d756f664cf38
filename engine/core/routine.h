#pragma once

// The browser build's standard library has its coroutine support under std::experimental only.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coroutines {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coroutines
#else
#include <experimental/coroutine>
namespace engine::coroutines {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coroutines
#endif

#include <cstdint>
#include <exception>

namespace engine {

class Component;

// A routine is a C++20 coroutine returning Routine. Component::StartRoutine runs it at once up to
// its first co_await; the runtime resumes it once per frame after Update, in start order, when
// its wait is over:
//     co_await engine::NextFrame();            // the next frame
//     co_await someWaitForSeconds;             // N seconds of game time, or of real time
class Routine {
public:
    enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, RealSeconds };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        uint64_t waitFrame = 0;  // frame in which the wait began; never resumed in that frame
        double resumeAt = 0;     // game time (real time for RealSeconds) at which a seconds wait is over;
                                 // a wait that follows one on the same clock counts from its deadline
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coroutines::coroutine_handle<promise_type>::from_promise(*this));
        }
        coroutines::suspend_always initial_suspend() noexcept { return {}; }
        coroutines::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coroutines::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

// Identifies a started routine, for StopRoutine; the default value names none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
inline NextFrameAwaiter NextFrame() {
    return {};
}

// A wait of a fixed number of game seconds (scaled time), or with `realTime` of real seconds
// (unscaled time), which last as long whatever the time scale does meanwhile. One object serves
// every routine that waits the same duration; it keeps no state of any single wait.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds, bool realTime = false) : _seconds(seconds), _realTime(realTime) {}
    float seconds() const { return _seconds; }
    bool realTime() const { return _realTime; }

    struct Awaiter {
        float seconds;
        bool realTime;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) const noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return {_seconds, _realTime}; }

private:
    float _seconds;
    bool _realTime;
};

}  // namespace engine
