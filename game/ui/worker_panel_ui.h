#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The widgets of the worker panel's content: the floor's title and the speed and power rows. Each
// buy button carries a PayButton.
class WorkerPanelUI : public engine::Component {
public:
    engine::Ref<engine::Text> floor;
    engine::Ref<engine::Button> upgradeSpeedButton;
    engine::Ref<engine::Text> upgradeSpeedButtonText;
    engine::Ref<engine::Text> currentSpeed;
    engine::Ref<engine::Text> speedAdded;
    engine::Ref<engine::Button> upgradePowerButton;
    engine::Ref<engine::Text> upgradePowerButtonText;
    engine::Ref<engine::Text> currentPower;
    engine::Ref<engine::Text> powerAdded;
};

}  // namespace game
