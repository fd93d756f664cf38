/*
 * Checks tween timing, looping, relative movement, killing and colour by ticking the runtime in
 * fixed steps of 1/60 s and comparing values at known frames. Durations therefore turn into frame
 * counts, such as 30 frames for half a second, and the order and number of ticks in each test
 * matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/presentation_fixture.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/world/sprite_renderer.h"

namespace engine {
namespace {

class TweenTest : public PresentationTest {
protected:
    // Frames of 1/60 s until the callback has run; -1 when it did not within ten seconds.
    int FramesUntil(const bool& done) {
        // The limit of 600 frames keeps a tween that never completes from hanging the test.
        for (int frame = 1; frame <= 600; ++frame) {
            Frame();
            if (done) return frame;
        }
        return -1;
    }
};

struct TimingCase {
    const char* name;
    float timeScale;
    bool unscaled;
    // Scaled time divides the count: 60 frames at scale 4 become 15. An unscaled tween keeps its
    // 60.
    int frames;  // a one-second tween at 60 frames per second
};

TEST_F(TweenTest, DurationFollowsTheTimeScaleUnlessUnscaled) {
    const TimingCase cases[] = {
        {"scale 1", 1, false, 60},
        {"scale 4", 4, false, 15},
        {"unscaled at scale 4", 4, true, 60},
        {"unscaled at scale 1", 1, true, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Object* target = Object::Create("Target");
        Time::SetTimeScale(c.timeScale);
        bool done = false;
        Tweens::Move(*target, {10, 0, 0}, 1)
            .SetEase(Ease::Linear)
            .SetUnscaled(c.unscaled)
            .OnComplete([&done] { done = true; });
        // The first frame is run by itself to check one linear step, 10 / 60 or 10 / 15.
        // FramesUntil starts counting after it, hence the + 1 below.
        Frame();
        EXPECT_NEAR(target->transform().position().x, 10.0f / static_cast<float>(c.frames), 1e-4f);
        EXPECT_EQ(FramesUntil(done) + 1, c.frames);
        EXPECT_FLOAT_EQ(target->transform().position().x, 10);
        // The fixture resets between tests, not between cases, so the scale is put back here.
        Time::SetTimeScale(1);
    }
}

TEST_F(TweenTest, YoyoLoopsEndWhereTheyBeganAndDelaysWait) {
    Object* label = Object::Create("Label");
    bool done = false;
    // The delay takes 30 frames and four loops of half a second take 120, so 150 in all. The two
    // loops below use up 60 of them, which leaves 90. An even number of yoyo loops ends at the
    // starting scale.
    Tweens::Scale(*label, 1.25f, 0.5f).SetLoops(4, LoopType::Yoyo).SetDelay(0.5f).OnComplete([&done] {
        done = true;
    });
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 1);  // still waiting
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(label->transform().localScale().x, 1.25f, 1e-4f);
    EXPECT_EQ(FramesUntil(done), 90);
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 1);
}

TEST_F(TweenTest, EndlessRestartJumpsBackToTheStartAtEachCycle) {
    Object* button = Object::Create("Button");
    Tweens::Scale(*button, 2.0f, 1).SetLoops(-1).SetEase(Ease::Linear);
    for (int i = 0; i < 59; ++i) Frame();
    EXPECT_NEAR(button->transform().localScale().x, 1 + 59.0f / 60, 1e-3f);
    // Frame 60 completes the cycle and shows the start value 1 again, not the end value 2.
    Frame();
    EXPECT_NEAR(button->transform().localScale().x, 1, 1e-3f);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(button->transform().localScale().x, 1.5f, 1e-3f);
    EXPECT_TRUE(Tweens::IsTweening(*button));
}

TEST_F(TweenTest, RelativeMovesAddUp) {
    Object* worker = Object::Create("Worker");
    Tweens::MoveBy(*worker, {0.6f, 0, 0}, 1).SetEase(Ease::Linear);
    for (int i = 0; i < 30; ++i) Frame();
    // The second move starts when the first is halfway, at x = 0.3, and both then run together to
    // 1.2. The y set by hand survives because each move adds its step instead of writing a whole
    // position.
    Tweens::MoveBy(*worker, {0.6f, 0, 0}, 1).SetEase(Ease::Linear);
    worker->transform().SetLocalPosition(worker->transform().localPosition() + Vector3{0, 1, 0});
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(worker->transform().localPosition().x, 1.2f, 1e-4f);
    EXPECT_NEAR(worker->transform().localPosition().y, 1, 1e-4f);
}

TEST_F(TweenTest, KillAndTargetDeathStopTweens) {
    Canvas* canvas = Ui::CreateCanvas("Canvas");
    Image* flash = Ui::CreateImage(&canvas->object(), "Flash", "", {10, 10});
    bool completed = false;
    // The fade targets the image and the move targets its object. They are separate targets, so
    // killing one leaves the other running.
    Tweens::Alpha(*flash, 0, 1).OnComplete([&completed] { completed = true; });
    Tweens::AnchoredMove(flash->object(), {100, 0}, 1);
    EXPECT_TRUE(Tweens::IsTweening(*flash));
    EXPECT_TRUE(Tweens::IsTweening(flash->object()));

    // Passing true jumps to the end value and runs the callback.
    EXPECT_EQ(Tweens::Kill(*flash, true), 1);  // the alpha one, to its end
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(flash->color.a, 0);
    EXPECT_TRUE(Tweens::IsTweening(flash->object()));

    Frame();
    // Destroying the target also ends the move, which is gone after the next frame.
    Object::Destroy(&flash->object());
    Frame();
    EXPECT_EQ(Tweens::ActiveCount(), 0u);

    Object* other = Object::Create("Other");
    Tween move = Tweens::LocalMove(*other, {1, 0, 0}, 1);
    // Without the second argument the value stays where it is, here still at 0.
    EXPECT_EQ(Tweens::Kill(*other), 1);
    EXPECT_FALSE(move.IsActive());
    Frame();
    EXPECT_FLOAT_EQ(other->transform().localPosition().x, 0);
}

TEST_F(TweenTest, ColourTweensRunOnSpritesAndGraphics) {
    Object* block = Object::Create("Block");
    auto* sprite = block->AddComponent<SpriteRenderer>();
    Tweens::Color(*sprite, Color{0, 0, 1, 1}, 0.5f).SetEase(Ease::Linear);
    for (int i = 0; i < 15; ++i) Frame();
    // 15 frames are half of the 0.5 s, so red is halfway from 1 to 0, while blue starts and ends
    // at 1.
    EXPECT_NEAR(sprite->color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(sprite->color.b, 1, 1e-3f);
}

}  // namespace
}  // namespace engine
