#pragma once

#include <string>

namespace engine {
class Object;
class ScrollView;
}  // namespace engine

namespace game {

// The lists of the upgrades and skills panels: a scrolling list over the bottom frame's body and
// the row that is copied for each item (LayoutElementUI): picture, name, info button, value, gain,
// buy button with its PayButton and price, and the tooltip bubble over the info button.
struct PanelRows {
    // Fills `root` less the frame's border.
    static engine::ScrollView* BuildList(engine::Object* root);
    static engine::Object* BuildRowTemplate(engine::Object* list, const std::string& name);
};

}  // namespace game
