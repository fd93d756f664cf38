#pragma once

namespace game {

// Where the panels' frames sit on the panels' canvas, in canvas units, for the contents that fill
// them.
struct PanelLayout {
    // The bottom frame leaves the top bar and a strip of the mine above it on every screen.
    static constexpr float BOTTOM_PANEL_TOP_MARGIN = 660;
};

}  // namespace game
