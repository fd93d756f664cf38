#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

// The widgets of the skills panel's content: the list, the row inside it that is copied for each
// skill and then hidden, and the button that ends every cool-down with its price.
class SkillsPanelUI : public engine::Component {
public:
    engine::Ref<engine::Object> container;
    engine::Ref<engine::Object> skillTemplate;
    engine::Ref<engine::Button> refreshSkills;
    engine::Ref<engine::Text> refreshSkillsPrice;
};

}  // namespace game
