#include "engine/app/frame_pacing.h"

#include <gtest/gtest.h>

#include "engine/app/engine.h"

namespace engine {
namespace {

class FramePacingTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::Reset(); }

    // Runs the loop's frames on the virtual clock from `from` to `to` seconds, as the application
    // does: each frame lasts what the pacing says at its start. Returns the frames run.
    static int Frames(double& now, double to) {
        int frames = 0;
        while (now < to - 1e-9) {
            now += FramePacing::FrameSeconds(now);
            ++frames;
        }
        return frames;
    }
};

TEST_F(FramePacingTest, WithoutTheSaverEveryFrameIsASixtieth) {
    double now = 0;
    EXPECT_EQ(Frames(now, 60), 3600);
}

TEST_F(FramePacingTest, TheSaverRunsAtThirtyThenTenWhenIdleAndThirtyAgainAtTheNextTouch) {
    FramePacing::SetBatterySaver(true);
    double now = 0;
    FramePacing::NotifyActivity(now);
    EXPECT_EQ(Frames(now, 10), 300);  // 30 a second for the first ten seconds
    EXPECT_DOUBLE_EQ(FramePacing::FrameSeconds(now), FramePacing::IDLE_SECONDS);
    EXPECT_EQ(Frames(now, 20), 100);  // then 10 a second
    FramePacing::NotifyActivity(now);
    EXPECT_DOUBLE_EQ(FramePacing::FrameSeconds(now), FramePacing::SAVER_SECONDS);
    EXPECT_DOUBLE_EQ(FramePacing::FrameSeconds(now + 9.99), FramePacing::SAVER_SECONDS);
    EXPECT_DOUBLE_EQ(FramePacing::FrameSeconds(now + 10), FramePacing::IDLE_SECONDS);

    FramePacing::SetBatterySaver(false);
    EXPECT_DOUBLE_EQ(FramePacing::FrameSeconds(now + 100), FramePacing::FULL_RATE_SECONDS);
}

}  // namespace
}  // namespace engine
