#pragma once

#include <string>

namespace engine {
class Object;
}

namespace game {

// Where the panels sit on the panels' canvas, in canvas units, for the frames, the contents that
// fill them and their controllers' objects.
struct PanelLayout {
    // The bottom frame leaves the top bar and a strip of the mine above it on every screen.
    static constexpr float BOTTOM_PANEL_TOP_MARGIN = 660;

    // A bottom panel's controller object: the whole screen above the banner, so that the frame
    // rises from the banner's top edge.
    static engine::Object* BottomPanelContainer(engine::Object* panelsCanvas, const std::string& name);
    // Makes `object` cover the bottom frame's rectangle exactly: the frame itself, or a content
    // that slides with it.
    static void OverBottomFrame(engine::Object& object);
};

}  // namespace game
