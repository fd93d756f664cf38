#include "game/ui/tutorial_hand_animator.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace game {
namespace {

// A tap over one second: down from (0, -10) onto (0, 0) by 0.4 s, held, and back up by 1 s.
const HandAnimationState TAP{"Tap",
                             {0.5f, 0.5f},
                             {{0, {{0, -10}, 0, 1, 1}},
                              {0.4f, {{0, 0}, 0, 0.9f, 1}},
                              {0.6f, {{0, 0}, 0, 0.9f, 1}},
                              {1.0f, {{0, -10}, 20, 1, 0}}},
                             0.5f};

TEST(TutorialHandAnimatorTest, PosesFollowTheKeyframesEasedAndLoop) {
    struct Case {
        float seconds;
        float y, scale, rotation, alpha;
    };
    for (const Case c : {Case{0, -10, 1, 0, 1}, Case{0.4f, 0, 0.9f, 0, 1}, Case{0.5f, 0, 0.9f, 0, 1},
                         // Eased: half way in time is half way, a quarter of the time is less.
                         Case{0.8f, -5, 0.95f, 10, 0.5f}, Case{0.7f, -1.5625f, 0.915625f, 3.125f, 0.84375f},
                         // The loop starts over after its last key.
                         Case{1.2f, -5, 0.95f, 0, 1}, Case{3.8f, -5, 0.95f, 10, 0.5f}}) {
        SCOPED_TRACE(c.seconds);
        const HandPose pose = TutorialHandAnimator::Sample(TAP, c.seconds);
        EXPECT_NEAR(pose.position.y, c.y, 1e-4f);
        EXPECT_NEAR(pose.scale, c.scale, 1e-4f);
        EXPECT_NEAR(pose.rotation, c.rotation, 1e-4f);
        EXPECT_NEAR(pose.alpha, c.alpha, 1e-4f);
    }
}

TEST(TutorialHandAnimatorTest, PlayingAStateTheHandDoesNotHaveIsAFaultOfTheResource) {
    TutorialHandAnimator animator;
    animator.states = {TAP};
    EXPECT_THROW(animator.Play("Swipe"), std::logic_error);
    EXPECT_EQ(animator.currentState(), nullptr);
}

}  // namespace
}  // namespace game
