#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine {
namespace {

constexpr float FRAME_SECONDS = 1.0f / 60.0f;

class Recorder : public Component {
public:
    std::vector<std::string>* log = nullptr;

    // The ":0" entry comes before the first co_await, so it is written during StartRoutine; each
    // later entry takes one more frame. With frames = 2 the routine logs 0, 1 and 2 and returns in
    // its second tick.
    Routine Steps(std::string name, int frames) {
        log->push_back(name + ":0");
        for (int i = 1; i <= frames; ++i) {
            co_await NextFrame();
            log->push_back(name + ":" + std::to_string(i));
        }
    }

    // Counts one-second waits in a row; with `frameBetween` each wait starts a frame after the last.
    Routine Ticks(const WaitForSeconds& wait, int* ticks, bool frameBetween = false) {
        while (true) {
            co_await wait;
            ++*ticks;
            if (frameBetween) co_await NextFrame();
        }
    }

    // The wait is held by reference across the suspension, so the caller's object must outlive it;
    // the tests keep it in a local beside the tick loop.
    Routine WaitSeconds(const WaitForSeconds& wait, double* resumedAt) {
        co_await wait;
        *resumedAt = Time::unscaledTime();
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Runtime::SetRethrowExceptions(true);
        object = Object::Create("owner");
        recorder = object->AddComponent<Recorder>();
        recorder->log = &log;
    }
    void TearDown() override { Runtime::Reset(); }

    std::vector<std::string> log;
    Object* object = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrameInStartOrder) {
    recorder->StartRoutine(recorder->Steps("a", 2));
    recorder->StartRoutine(recorder->Steps("b", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "b:0"}));
    Runtime::Tick(FRAME_SECONDS);
    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "b:0", "a:1", "b:1"}));
    Runtime::Tick(FRAME_SECONDS);
    // Both routines returned in the second tick, after 2 x 3 entries; this extra tick shows that
    // nothing more is logged.
    Runtime::Tick(FRAME_SECONDS);
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(Runtime::RoutineCount(), 0u);
}

TEST_F(RoutineTest, GameSecondWaitsFollowTheTimeScale) {
    struct Case {
        float timeScale;
        float gameSeconds;
        double realSeconds;
    };
    // realSeconds is gameSeconds / timeScale: 4 game seconds at scale 4 take 1 real second, and 1
    // game second at scale 4 takes 0.25.
    for (const Case& c : {Case{1, 1, 1.0}, Case{4, 4, 1.0}, Case{4, 1, 0.25}, Case{1, 0.5f, 0.5}}) {
        // resumedAt is an absolute time, so each case needs a clock that starts again from zero.
        Runtime::Reset();
        Object* o = Object::Create("o");
        auto* r = o->AddComponent<Recorder>();
        Time::SetTimeScale(c.timeScale);
        WaitForSeconds wait(c.gameSeconds);
        double resumedAt = -1;
        r->StartRoutine(r->WaitSeconds(wait, &resumedAt));
        // A negative resumedAt means still waiting. The cap of 200 frames, about 3.3 seconds,
        // turns a wait that never ends into a failed expectation instead of a hang.
        for (int i = 0; i < 200 && resumedAt < 0; ++i) Runtime::Tick(FRAME_SECONDS);
        EXPECT_NEAR(resumedAt, c.realSeconds, FRAME_SECONDS * 0.5)
            << "scale " << c.timeScale << " wait " << c.gameSeconds;
    }
}

TEST_F(RoutineTest, RealSecondWaitsLastAsLongWhateverTheTimeScaleDoesMeanwhile) {
    struct Case {
        float scaleAtStart, scaleAfterAQuarter;
    };
    // The scale changes after 15 frames, 0.25 real seconds. Starting at scale 4, a wait counted in
    // game time would already be over by then (4 x 0.25 = 1), and the final scale of 0 shows that
    // the wait ends even while game time stands still.
    for (const Case& c : {Case{1, 1}, Case{4, 1}, Case{1, 4}, Case{4, 0}}) {
        Runtime::Reset();
        Object* o = Object::Create("o");
        auto* r = o->AddComponent<Recorder>();
        Time::SetTimeScale(c.scaleAtStart);
        WaitForSeconds wait(1, true);
        double resumedAt = -1;
        r->StartRoutine(r->WaitSeconds(wait, &resumedAt));
        for (int i = 0; i < 15; ++i) Runtime::Tick(FRAME_SECONDS);
        Time::SetTimeScale(c.scaleAfterAQuarter);
        for (int i = 0; i < 200 && resumedAt < 0; ++i) Runtime::Tick(FRAME_SECONDS);
        EXPECT_NEAR(resumedAt, 1.0, FRAME_SECONDS * 0.5)
            << c.scaleAtStart << " then " << c.scaleAfterAQuarter;
    }
    // The last case leaves the scale at 0.
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, RepeatedWaitsKeepTheirScheduleWhateverTheFrameRate) {
    struct Case {
        int framesPerSecond;
        bool realTime;
    };
    for (const Case& c : {Case{10, false}, Case{30, false}, Case{60, false}, Case{60, true}}) {
        Runtime::Reset();
        Object* o = Object::Create("o");
        auto* r = o->AddComponent<Recorder>();
        WaitForSeconds wait(1, c.realTime);
        int ticks = 0;
        r->StartRoutine(r->Ticks(wait, &ticks));
        // Frames a little uneven, as a device's are: each wait is over some way into a frame.
        std::minstd_rand lengths(static_cast<unsigned>(c.framesPerSecond));
        std::uniform_real_distribution<double> share(0.5, 1.5);
        for (double elapsed = 0; elapsed < 600;) {
            const auto seconds = static_cast<float>(share(lengths) / c.framesPerSecond);
            Runtime::Tick(seconds);
            elapsed += seconds;
        }
        EXPECT_EQ(ticks, 600) << c.framesPerSecond << " frames a second, real time " << c.realTime;
    }
}

TEST_F(RoutineTest, AWaitAfterAnotherKindOfStepCountsFromItsOwnFrame) {
    // Between the waits a frame passes: each wait starts then, so a minute at 60 frames a second
    // holds 60 one-second waits less the frames spent between them.
    WaitForSeconds wait(1);
    int ticks = 0;
    recorder->StartRoutine(recorder->Ticks(wait, &ticks, true));
    for (int i = 0; i < 3660; ++i) Runtime::Tick(FRAME_SECONDS);
    EXPECT_EQ(ticks, 60);
}

TEST_F(RoutineTest, AFrameLongerThanTheWaitDropsTheLagInsteadOfCatchingUp) {
    WaitForSeconds wait(0.1f);
    int ticks = 0;
    recorder->StartRoutine(recorder->Ticks(wait, &ticks));
    Time::SetTimeScale(30);  // a third of a second a frame at most: ten game seconds
    Runtime::Tick(1.0f / 3.0f);
    Time::SetTimeScale(1);
    EXPECT_EQ(ticks, 1);
    // The next wait counts from that frame: it is over 0.1 s later, not at once.
    Runtime::Tick(0.05f);
    EXPECT_EQ(ticks, 1);
    Runtime::Tick(0.05f);
    EXPECT_EQ(ticks, 2);
}

TEST_F(RoutineTest, WaitsOverInTheSameFrameResumeInStartOrderWhateverTheirClocksAndLengths) {
    struct Waiter : Component {
        std::vector<std::string>* log = nullptr;
        Routine Real() {
            co_await WaitForSeconds(1, true);
            log->push_back("real");
        }
        Routine Game() {
            co_await WaitForSeconds(1);
            log->push_back("game");
        }
        Routine Frames() {
            for (int i = 0; i < 60; ++i) co_await NextFrame();
            log->push_back("frames");
        }
        Routine Halves() {
            co_await WaitForSeconds(0.5f);
            co_await WaitForSeconds(0.5f);
            log->push_back("halves");
        }
        Routine Stopped() {
            co_await WaitForSeconds(1);
            log->push_back("stopped");
        }
    };
    auto* w = object->AddComponent<Waiter>();
    w->log = &log;
    // Started in an order that is neither the deadlines' nor the clocks'.
    w->StartRoutine(w->Real());
    w->StartRoutine(w->Halves());
    const RoutineHandle stopped = w->StartRoutine(w->Stopped());
    w->StartRoutine(w->Frames());
    w->StartRoutine(w->Game());
    for (int i = 0; i < 59; ++i) Runtime::Tick(FRAME_SECONDS);
    w->StopRoutine(stopped);
    EXPECT_TRUE(log.empty());
    Runtime::Tick(FRAME_SECONDS);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "halves", "frames", "game"}));
    for (int i = 0; i < 60; ++i) Runtime::Tick(FRAME_SECONDS);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(Runtime::RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineEndsItAndDestroyingTheOwnerEndsTheRest) {
    RoutineHandle a = recorder->StartRoutine(recorder->Steps("a", 5));
    recorder->StartRoutine(recorder->Steps("b", 5));
    recorder->StopRoutine(a);
    Runtime::Tick(FRAME_SECONDS);
    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "b:0", "b:1"}));
    Object::Destroy(object);
    Runtime::Tick(FRAME_SECONDS);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(Runtime::RoutineCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutines) {
    recorder->StartRoutine(recorder->Steps("a", 5));
    object->SetActive(false);
    Runtime::Tick(FRAME_SECONDS);
    EXPECT_EQ(log, (std::vector<std::string>{"a:0"}));
    EXPECT_EQ(Runtime::RoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndStartOthers) {
    struct SelfStopper : Component {
        RoutineHandle self;
        int steps = 0;
        Routine Run() {
            while (true) {
                ++steps;
                // The first step runs inside StartRoutine, before self is assigned, so the handle
                // is not used until the second step. The body still goes on to the co_await below,
                // and that is where the routine stays: five ticks leave steps at 2.
                if (steps == 2) StopRoutine(self);
                co_await NextFrame();
            }
        }
    };
    auto* c = object->AddComponent<SelfStopper>();
    c->self = c->StartRoutine(c->Run());
    for (int i = 0; i < 5; ++i) Runtime::Tick(FRAME_SECONDS);
    EXPECT_EQ(c->steps, 2);
}

// Two callbacks start a routine on the dying owner: its own OnDestroy, and the OnDisable of a
// component on its child.
TEST_F(RoutineTest, RoutinesStartedWhileTheOwnerIsBeingDestroyedEndWithIt) {
    struct Restarter : Component {
        std::vector<std::string>* log = nullptr;
        Routine Forever() {
            while (true) {
                log->push_back("step");
                co_await NextFrame();
            }
        }
        void OnDestroy() override { StartRoutine(Forever()); }
    };
    struct ChildRestartingItsParent : Component {
        Restarter* parent = nullptr;
        void OnDisable() override { parent->StartRoutine(parent->Forever()); }
    };
    auto* restarter = object->AddComponent<Restarter>();
    restarter->log = &log;
    Object* child = Object::Create("child", object);
    child->AddComponent<ChildRestartingItsParent>()->parent = restarter;
    Object::Destroy(object);
    // Steps logged during Destroy itself do not count; the test is about steps in later frames.
    log.clear();
    Runtime::Tick(FRAME_SECONDS);  // frees the owner
    Runtime::Tick(FRAME_SECONDS);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Runtime::RoutineCount(), 0u);
}

}  // namespace
}  // namespace engine
