#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The widgets of the crystals panel's content. The income button carries a PayButton.
class CrystalsPanelUI : public engine::Component {
public:
    engine::Ref<engine::Button> income3Hours;
    engine::Ref<engine::Text> income3HoursPrice;
    engine::Ref<engine::Text> income3HoursReward;
    engine::Ref<engine::Button> freeCrystals;
    engine::Ref<engine::Text> freeCrystalsRewardAndWaitTime;
    engine::Ref<engine::Button> freeCrystalsAd;
};

}  // namespace game
