#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Timed input for unattended runs (--script FILE), one event a line:
//   at T tap X Y
//   at T swipe X1 Y1 X2 Y2 D
//   at T press PATH
//   at T pause | at T resume | at T quit
// T and D are seconds since the run started; X and Y go from 0 to 1 across the screen, from its
// top left. Taps and swipes drive the mouse pointer, so the game sees them exactly as it sees
// the mouse: a tap is released one frame after its press, a swipe moves every frame for D
// seconds. `press` taps the centre of the shown button with that path (UiSnapshot; the rest of
// the line, spaces included); when no shown button or more than one has it, nothing is tapped
// and an error line says so. Blank lines and lines starting with # are skipped.
class Script {
public:
    struct Step {
        enum class Kind { Tap, Swipe, Press, Pause, Resume, Quit };
        double at = 0;
        Kind kind = Kind::Tap;
        Vector2 from, to;  // screen fractions
        double duration = 0;
        std::string path;  // of the button to press
    };

    // Lines that are not events are logged with their number and left out.
    static Script Parse(std::string_view text, const std::string& source = "script");
    // None, with a log line, when the file cannot be read.
    static std::optional<Script> Load(const std::string& path);

    // Sends the input due by `seconds` into Input and pauses, resumes or quits the application.
    void Advance(double seconds);
    bool finished() const { return _next >= _steps.size() && !_gesture; }
    const std::vector<Step>& steps() const { return _steps; }

private:
    void Run(const Step& step);
    void Press(const Step& step);
    void Continue(double seconds);

    std::vector<Step> _steps;
    size_t _next = 0;
    std::optional<Step> _gesture;  // the tap or swipe whose pointer is down
};

}  // namespace engine
