#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The widgets of the level-up panel's content.
class LevelPanelUI : public engine::Component {
public:
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> reward;
    engine::Ref<engine::Button> take;
    engine::Ref<engine::Button> doubleIt;
};

}  // namespace game
