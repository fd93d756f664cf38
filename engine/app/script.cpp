#include "engine/app/script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/ui_snapshot.h"
#include "engine/util/bounded_read.h"
#include "engine/world/screen.h"

namespace engine {

namespace {

// Steps keep fractions and are converted only when sent, so they follow the current screen size:
// 0.5 across a 540 wide screen is 270.
Vector2 ToScreen(Vector2 fraction) {
    return {fraction.x * static_cast<float>(Screen::width()),
            fraction.y * static_cast<float>(Screen::height())};
}

// The numbers after the verb, all finite; none when there are not exactly `count` of them.
std::optional<std::vector<double>> Numbers(std::istringstream& in, size_t count) {
    std::vector<double> values;
    std::string word;
    while (in >> word) {
        try {
            size_t used = 0;
            const double v = std::stod(word, &used);
            // stod stops at the first character it cannot use, so "0.5x" uses 3 of 4 characters
            // and is refused. It also accepts "nan" and "inf", which the finite check turns away.
            if (used != word.size() || !std::isfinite(v)) return std::nullopt;
            values.push_back(v);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (values.size() != count) return std::nullopt;
    return values;
}

bool IsFraction(double v) {
    return v >= 0 && v <= 1;
}

std::optional<Script::Step> ParseLine(const std::string& line) {
    std::istringstream in(line);
    std::string at, time, verb;
    if (!(in >> at >> time >> verb) || at != "at") return std::nullopt;
    Script::Step step;
    try {
        size_t used = 0;
        step.at = std::stod(time, &used);
        if (used != time.size() || !std::isfinite(step.at) || step.at < 0) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    using Kind = Script::Step::Kind;
    if (verb == "tap") {
        auto v = Numbers(in, 2);
        if (!v || !IsFraction((*v)[0]) || !IsFraction((*v)[1])) return std::nullopt;
        step.kind = Kind::Tap;
        step.from = step.to = {static_cast<float>((*v)[0]), static_cast<float>((*v)[1])};
        return step;
    }
    if (verb == "swipe") {
        auto v = Numbers(in, 5);
        // Numbers has already guaranteed five values, so the first four can be checked as
        // fractions without running past the end. The fifth is the duration, which may be 0 or
        // more than 1.
        if (!v || !std::all_of(v->begin(), v->begin() + 4, IsFraction) || (*v)[4] < 0) return std::nullopt;
        step.kind = Kind::Swipe;
        step.from = {static_cast<float>((*v)[0]), static_cast<float>((*v)[1])};
        step.to = {static_cast<float>((*v)[2]), static_cast<float>((*v)[3])};
        step.duration = (*v)[4];
        return step;
    }
    if (verb == "press") {
        std::string path;
        std::getline(in, path);
        const auto first = path.find_first_not_of(" \t");
        // The carriage return is trimmed as well, so a file with Windows line ends gives the same
        // path. Spaces inside the path stay.
        const auto last = path.find_last_not_of(" \t\r");
        if (first == std::string::npos) return std::nullopt;
        step.kind = Kind::Press;
        step.path = path.substr(first, last - first + 1);
        return step;
    }
    const std::pair<const char*, Kind> simple[] = {
        {"pause", Kind::Pause}, {"resume", Kind::Resume}, {"quit", Kind::Quit}};
    for (const auto& [name, kind] : simple) {
        if (verb != name) continue;
        // Asking for zero numbers refuses anything after the verb, so "pause 3" is not an event.
        if (!Numbers(in, 0)) return std::nullopt;
        step.kind = kind;
        return step;
    }
    return std::nullopt;
}

}  // namespace

Script Script::Parse(std::string_view text, const std::string& source) {
    Script script;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        if (auto step = ParseLine(line)) {
            script._steps.push_back(*step);
        } else {
            Log::Error(source + ":" + std::to_string(number) + ": not a script event, skipped: " + line);
        }
    }
    // Advance stops at the first step that is not due, so the list must be in time order. The
    // stable sort keeps steps with equal times in the order they were written.
    std::stable_sort(script._steps.begin(), script._steps.end(),
                     [](const Step& a, const Step& b) { return a.at < b.at; });
    return script;
}

std::optional<Script> Script::Load(const std::string& path) {
    // A script is a few lines a person or a test writes.
    std::string error;
    const std::optional<std::string> text = ReadAtMost(path, MIB, error);
    if (!text) {
        Log::Error("Could not read the script: " + error + ".");
        return std::nullopt;
    }
    return Parse(*text, path);
}

void Script::Continue(double seconds) {
    if (!_gesture) return;
    // A copy, because resetting _gesture below destroys the stored step.
    const Step step = *_gesture;
    if (step.kind == Step::Kind::Tap) {
        Input::ReleasePointer(Input::MOUSE, ToScreen(step.to));
        _gesture.reset();
        return;
    }
    // The share of the swipe done so far: one that starts at 2 s and lasts 0.5 s is at 0.5 when
    // the time is 2.25. Clamping makes a late frame land on the end point, and a zero duration
    // goes straight there without dividing by it.
    const double t = step.duration > 0 ? std::clamp((seconds - step.at) / step.duration, 0.0, 1.0) : 1.0;
    Input::MovePointer(Input::MOUSE, ToScreen(step.from + (step.to - step.from) * static_cast<float>(t)));
    if (t >= 1) {
        Input::ReleasePointer(Input::MOUSE, ToScreen(step.to));
        _gesture.reset();
    }
}

void Script::Press(const Step& step) {
    // The path is looked up when the step runs, so it can name a button that did not exist when
    // the script was loaded.
    const UiSnapshot snapshot = UiSnapshot::Take();
    const auto found = snapshot.FindButtons(step.path);
    std::ostringstream when;
    when << step.at;
    const std::string what = "Cannot press '" + step.path + "' at " + when.str() + " s: ";
    if (found.empty()) {
        Log::Error(what + "no button on the screen has this path.");
        return;
    }
    if (found.size() > 1) {
        Log::Error(what + std::to_string(found.size()) + " buttons on the screen have this path.");
        return;
    }
    const UiSnapshot::Widget& button = *found.front();
    // A player's finger lands on a disabled or covered button too; the game decides what happens.
    if (!button.pressable) {
        const std::string why = !button.interactable       ? "is disabled"
                                : button.coveredBy.empty() ? "takes no taps at its centre"
                                                           : "is covered by '" + button.coveredBy + "'";
        Log::Info("Pressing '" + step.path + "', which " + why + ".");
    }
    // Only the copy becomes a tap; Run then takes its Tap case, so this does not come back here.
    // The button's centre is used as screen fractions, like the coordinates of a written tap.
    Step tap = step;
    tap.kind = Step::Kind::Tap;
    tap.from = tap.to = button.rect.Center();
    Run(tap);
}

void Script::Run(const Step& step) {
    switch (step.kind) {
        case Step::Kind::Press:
            Press(step);
            break;
        case Step::Kind::Tap:
        case Step::Kind::Swipe:
            // One pointer: a gesture that starts while another runs ends that one first.
            if (_gesture) Input::ReleasePointer(Input::MOUSE, ToScreen(_gesture->to));
            Input::PressPointer(Input::MOUSE, ToScreen(step.from));
            _gesture = step;
            break;
        case Step::Kind::Pause:
            Application::Pause();
            break;
        case Step::Kind::Resume:
            Application::Resume();
            break;
        case Step::Kind::Quit:
            Application::Quit();
            break;
    }
}

// Several steps may be due in one call; they run in order, and _next only moves forward, so none
// runs twice. The 1e-9 lets a step run in its own frame when the summed frame times fall a hair
// short of it.
void Script::Advance(double seconds) {
    // A gesture pressed in an earlier frame moves on first, so a tap spans exactly one frame.
    Continue(seconds);
    while (_next < _steps.size() && _steps[_next].at <= seconds + 1e-9) Run(_steps[_next++]);
}

}  // namespace engine
