#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// The widgets of the power-up panel's content: the kind's picture and name, what it does, and
// the two takes, the stronger one for watching an ad.
class PowerUpPanelUI : public engine::Component {
public:
    engine::Ref<engine::Image> name;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Button> take;
    engine::Ref<engine::Text> takeText;
    engine::Ref<engine::Button> takeMore;
    engine::Ref<engine::Text> takeMoreText;
};

}  // namespace game
