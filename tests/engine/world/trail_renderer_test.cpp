#include "engine/world/trail_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/presentation_fixture.h"

namespace engine {
namespace {

class TrailRendererTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        object = Object::Create("Trail");
        trail = object->AddComponent<TrailRenderer>();
        trail->time = 0.2f;
        trail->minVertexDistance = 0.1f;
    }
    void MoveTo(float x, float y) {
        object->transform().SetPosition({x, y, 0});
        Frame();
    }

    Object* object = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, KeepsWhereItWasForItsTimeAndTheHeadWhereItIs) {
    MoveTo(0, 0);
    MoveTo(0.05f, 0);  // too close to the last point: the head moves, no point is added
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_FLOAT_EQ(trail->points().front().position.x, 0.05f);
    for (int i = 1; i <= 5; ++i) MoveTo(0.05f + i * 0.5f, 0);
    EXPECT_EQ(trail->points().size(), 6u);

    // Standing still, the streak shrinks to the head once its time is up.
    for (int i = 0; i < 20; ++i) Frame();
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_FLOAT_EQ(trail->points().front().position.x, 2.55f);
    EXPECT_FLOAT_EQ(trail->points().front().bornAt, Time::unscaledTime());
}

TEST_F(TrailRendererTest, ShownAgainItStartsAfreshWhereItIs) {
    MoveTo(0, 0);
    MoveTo(1, 0);
    object->SetActive(false);
    object->transform().SetPosition({-3, 2, 0});
    object->SetActive(true);
    Frame();
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_FLOAT_EQ(trail->points().front().position.x, -3);
}

TEST_F(TrailRendererTest, FollowsRealTimeWhateverTheTimeScale) {
    Time::SetTimeScale(4);
    MoveTo(0, 0);
    MoveTo(1, 0);
    for (int i = 0; i < 6; ++i) Frame();  // 0.1 s of real time, 0.4 s of game time
    EXPECT_EQ(trail->points().size(), 2u);
}

}  // namespace
}  // namespace engine
