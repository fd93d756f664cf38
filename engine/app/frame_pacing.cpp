#include "engine/app/frame_pacing.h"

namespace engine {

namespace {

// The loop adds up frame lengths, which lose a little in binary: ten seconds of thirtieths come to
// just under 10.
constexpr double SLACK_SECONDS = 1e-6;

struct State {
    double fullRateSeconds = FramePacing::FULL_RATE_SECONDS;
    bool batterySaver = false;
    double lastActivity = 0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void FramePacing::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond > 0) S().fullRateSeconds = 1.0 / framesPerSecond;
}

void FramePacing::SetBatterySaver(bool on) {
    S().batterySaver = on;
}

bool FramePacing::batterySaver() {
    return S().batterySaver;
}

void FramePacing::NotifyActivity(double now) {
    S().lastActivity = now;
}

double FramePacing::FrameSeconds(double now) {
    if (!S().batterySaver) return S().fullRateSeconds;
    return now - S().lastActivity >= IDLE_AFTER_SECONDS - SLACK_SECONDS ? IDLE_SECONDS : SAVER_SECONDS;
}

void FramePacing::Reset() {
    S() = State{};
}

}  // namespace engine
