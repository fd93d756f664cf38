#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/foundation/panel.h"

namespace engine {
class Button;
class Image;
struct Sprite;
}  // namespace engine

namespace game {

// The frame of the panels that rise from the bottom edge: a row of three tabs, one per bottom
// panel, and the title picture of the panel in it.
class BottomPanelBackgroundUI : public engine::Component {
public:
    engine::Ref<engine::Button> upgrades;
    engine::Ref<engine::Button> skills;
    engine::Ref<engine::Button> crystals;
    std::shared_ptr<const engine::Sprite> upgradeSprite;
    std::shared_ptr<const engine::Sprite> skillsSprite;
    std::shared_ptr<const engine::Sprite> crystalsSprite;
    engine::Ref<engine::Image> titleImage;
    // The opaque band the tabs stand on, beneath every tab.
    engine::Ref<engine::Object> tabStrip;
    // The look of the open panel's tab, which stands taller than the other two.
    std::shared_ptr<const engine::Sprite> activeTabSprite;
    engine::Vector2 activeTabGrowth{10, 38};

    // Wires the tabs and puts the two tabs of the other panels beneath the frame, so that only
    // the open panel's tab runs into the body.
    void UpdateBottomPanelButtons(Panel panel);
    void UpdateTitleImage(Panel panel);

    engine::Button* Tab(Panel panel) const;
};

}  // namespace game
