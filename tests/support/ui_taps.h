#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"

namespace game::testing {

// Where a UI object's centre is on the screen, in pixels from the top left, as the next frame
// lays the interface out (objects moved or re-parented since the last walk are placed first).
inline engine::Vector2 ScreenCentreOf(const engine::Object& object) {
    std::vector<engine::UiNode> nodes;
    for (const engine::Canvas* canvas : engine::Canvas::InDrawOrder())
        engine::UiTree::Collect(*canvas, nodes);
    const auto toScreen = engine::UiTree::ToScreen(object);
    if (!toScreen) throw std::logic_error("'" + object.name() + "' is not on a drawn canvas.");
    return toScreen->Apply(engine::RectOf(object).rect().Center());
}

// A finger down for one frame and up the next, as a player taps; `frame` runs one frame (the
// harness's, to keep its clock in step).
template <class Frame>
void Tap(engine::Vector2 screen, Frame&& frame) {
    engine::Input::PressPointer(engine::Input::MOUSE, screen);
    frame();
    engine::Input::ReleasePointer(engine::Input::MOUSE, screen);
    frame();
}

inline void Tap(engine::Vector2 screen) {
    Tap(screen, [] { engine::Runtime::Tick(1.0f / 60.0f); });
}

inline void Tap(const engine::Object& object) {
    Tap(ScreenCentreOf(object));
}

}  // namespace game::testing
