#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The widgets every panel frame has.
class PanelBackgroundUI : public engine::Component {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Button> close;
};

}  // namespace game
