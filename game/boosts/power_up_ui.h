#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The widgets of a power-up on offer in a tunnel: the button that opens the power-up panel and
// the kind's name.
class PowerUpUI : public engine::Component {
public:
    engine::Ref<engine::Button> use;
    engine::Ref<engine::Text> name;
};

}  // namespace game
