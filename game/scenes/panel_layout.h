#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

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

    // A medium panel's heading: large gold figures with a shadow, `y` above the content's middle.
    static engine::Text* Heading(engine::Object* content, const std::string& name, const std::string& text,
                                 float fontSize, engine::Vector2 box, float y);
    // A green button on the row of a medium panel's takes at the content's foot, `x` from its
    // middle, with its label.
    static engine::Button* TakeButton(engine::Object* content, const std::string& name,
                                      const std::string& label, float x);
    // The same, for a take that an ad pays: pressable while an ad can be watched, and saying
    // "No ad right now" in place of its label while none can.
    static engine::Button* AdTakeButton(engine::Object* content, const std::string& name,
                                        const std::string& label, float x);
};

}  // namespace game
