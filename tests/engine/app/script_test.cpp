/*
 * Checks how input scripts are parsed and played. Parse turns lines into steps ordered by time,
 * Advance performs what is due at a given second, and the frame after it lets Input report the
 * touch. Script positions are fractions of the screen, which the expected values turn into pixels
 * of a 540 by 960 screen.
 */
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/app/script.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/presentation_fixture.h"

namespace engine {
namespace {

class ScriptTest : public PresentationTest {
protected:
    // One frame of a run: the script speaks at `seconds`, then the frame handles the input.
    void At(Script& script, double seconds) {
        script.Advance(seconds);
        Frame();
    }
};

// The comment and the blank line are passed over silently. Four lines are logged: a position above
// 1, a time that is no number, an unknown event and a pause with an extra word.
TEST_F(ScriptTest, ReadsEventsInTimeOrderAndSkipsBadLinesWithALogLine) {
    LogCapture log;
    const Script script = Script::Parse(
        "# warm-up\n"
        "at 2 swipe 0.1 0.5 0.9 0.5 0.5\n"
        "\n"
        "at 1 tap 0.5 0.25\n"
        "at 3 tap 1.5 0.2\n"
        "at x quit\n"
        "at 4 jump\n"
        "at 5 pause now\n"
        "at 6 resume\n",
        "demo.txt");
    ASSERT_EQ(script.steps().size(), 3u);
    EXPECT_EQ(script.steps()[0].kind, Script::Step::Kind::Tap);
    EXPECT_EQ(script.steps()[1].kind, Script::Step::Kind::Swipe);
    EXPECT_EQ(script.steps()[2].kind, Script::Step::Kind::Resume);
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    // The reported line number counts from 1 and includes comments and blank lines.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "demo.txt:5: not a script event, skipped: at 3 tap 1.5 0.2"));
}

TEST_F(ScriptTest, ATapPressesForOneFrameAndASwipeMovesEveryFrame) {
    Script script = Script::Parse("at 0.5 tap 0.5 0.25\nat 1 swipe 0 0.5 1 0.5 0.1\n");
    At(script, 0.49);
    EXPECT_EQ(Input::touchCount(), 0);
    At(script, 0.51);
    ASSERT_EQ(Input::touchCount(), 1);
    // 0.5 of 540 is 270 and 0.25 of 960 is 240.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{270, 240}));
    At(script, 0.53);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    At(script, 1.0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{0, 480}));
    At(script, 1.05);
    // Half of the 0.1 s swipe has passed, so the finger is halfway across.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 270, 1e-3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    At(script, 1.1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{540, 480}));
    EXPECT_TRUE(script.finished());
}

TEST_F(ScriptTest, PausesAndResumesTheApplication) {
    Script script = Script::Parse("at 1 pause\nat 2 resume\n");
    // Advance alone is enough here, as the pause does not wait for a frame.
    script.Advance(1);
    EXPECT_TRUE(Application::isPaused());
    script.Advance(2);
    EXPECT_FALSE(Application::isPaused());
}

TEST(ScriptFileTest, AMissingFileIsReported) {
    LogCapture log;
    EXPECT_FALSE(Script::Load("/nonexistent/stratum-script.txt"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
