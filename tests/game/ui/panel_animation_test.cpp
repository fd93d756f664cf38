/*
 * Runs the panel slide frame by frame and checks where it starts, how fast it moves, where it
 * rests and when it reports its end. Slide starts the animation as a routine on the canvas, Frame
 * advances it, and the callback counts in finished. The slide moves frame and content together,
 * and At checks that they agree whenever it reads the position.
 */
#include "game/ui/panel_animation.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/presentation_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace game {
namespace {

using engine::Vector2;

// A frame and its content resting at (30, 40); the slide keeps the coordinate across its axis.
class PanelAnimationTest : public engine::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        engine::Canvas* canvas = engine::Ui::CreateCanvas("Panels");
        animation = canvas->object().AddComponent<PanelAnimation>();
        frame = engine::Ui::Create("Frame", &canvas->object(), {900, 1000}, {30, 40});
        content = engine::Ui::Create("Content", &canvas->object(), {900, 1000}, {30, 40});
        Frame();
    }
    void Slide(std::optional<Direction> direction) {
        animation->StartRoutine(animation->Animation(frame, content, direction, [this] { ++finished; }));
    }
    Vector2 At() const {
        const Vector2 position = engine::RectOf(*content).anchoredPosition();
        const Vector2 other = engine::RectOf(*frame).anchoredPosition();
        EXPECT_FLOAT_EQ(position.x, other.x);
        EXPECT_FLOAT_EQ(position.y, other.y);
        return position;
    }

    PanelAnimation* animation = nullptr;
    engine::Object* frame = nullptr;
    engine::Object* content = nullptr;
    // A count rather than a flag, so that a second report of the same end would show.
    int finished = 0;
};

TEST_F(PanelAnimationTest, EachSideStartsOffItsPlaceAndRestsThereAfterAboutPointFourThreeSeconds) {
    struct Case {
        std::optional<Direction> direction;
        Vector2 start;
        Vector2 halfway;
    };
    const Case cases[] = {
        {Direction::Right, {1200, 40}, {600, 40}},
        {Direction::Left, {-1200, 40}, {-600, 40}},
        {Direction::Bottom, {30, -600}, {30, -300}},
        {std::nullopt, {30, -600}, {30, -300}},
    };
    for (float timeScale : {1.0f, 4.0f}) {
        engine::Time::SetTimeScale(timeScale);
        for (const Case& c : cases) {
            finished = 0;
            // Only the content is put back. After the Left slide the frame still lies at x 0, yet
            // the Bottom slide must start both at x 30, so the kept coordinate comes from the
            // content.
            engine::RectOf(*content).SetAnchoredPosition({30, 40});
            Slide(c.direction);
            // No frame has run yet: starting the routine already puts the panel at its starting
            // place, so it is not seen at rest first.
            EXPECT_EQ(At().x, c.start.x);
            EXPECT_EQ(At().y, c.start.y);
            // 2.3 of progress per second of real time: halfway after 13 frames, at rest after 27.
            for (int i = 0; i < 13; ++i) Frame();
            // After 13 frames of 1/60 s progress is 0.498, which leaves 602 of the 1200 units;
            // hence the tolerance.
            EXPECT_NEAR(At().x, c.halfway.x, 10);
            EXPECT_NEAR(At().y, c.halfway.y, 10);
            for (int i = 13; i < 26; ++i) Frame();
            EXPECT_EQ(finished, 0);  // 0.43 s: still 4 units short
            Frame();
            EXPECT_EQ(finished, 1);
            // A start at x 30 marks a vertical slide, which ends at y 0; the sideways ones end at
            // x 0 and keep y 40.
            const Vector2 rest = c.start.x == 30 ? Vector2{30, 0} : Vector2{0, 40};
            EXPECT_EQ(At().x, rest.x);
            EXPECT_EQ(At().y, rest.y);
            Frame();
            EXPECT_EQ(finished, 1);
        }
    }
}

TEST_F(PanelAnimationTest, APanelClosedDuringItsSlideStopsWithoutFinishingUnlessItWasTheLastStep) {
    Slide(Direction::Right);
    for (int i = 0; i < 10; ++i) Frame();
    // Read from the frame directly, because At needs the content that is about to be destroyed.
    const float where = frame->transformAs<engine::RectTransform>()->anchoredPosition().x;
    engine::Object::Destroy(content);
    // Taken after the destroy but before the next frame: the routine still counts here and ends
    // only when that frame resumes it.
    const size_t routines = engine::Runtime::RoutineCount();
    Frame();
    EXPECT_EQ(engine::Runtime::RoutineCount(), routines - 1);
    EXPECT_EQ(engine::RectOf(*frame).anchoredPosition().x, where);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(finished, 0);

    // Closed just before the step whose progress passes 1: that step still reports the end.
    content = engine::Ui::Create("Content", frame->parent(), {900, 1000});
    Slide(Direction::Bottom);
    // Progress is now 0.997, so the next step is the one that passes 1.
    for (int i = 0; i < 26; ++i) Frame();
    engine::Object::Destroy(content);
    Frame();
    EXPECT_EQ(finished, 1);
}

TEST_F(PanelAnimationTest, AFrozenGameStillSlidesInRealTime) {
    engine::Time::SetTimeScale(0);
    Slide(Direction::Left);
    for (int i = 0; i < 27; ++i) Frame();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(At().x, 0);
}

}  // namespace
}  // namespace game
