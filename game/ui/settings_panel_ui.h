#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Image;
class Slider;
}  // namespace engine

namespace game {

// The widgets of the settings panel's content. Each switch is a button whose image shows its
// state; the two notation buttons show which one is chosen.
class SettingsPanelUI : public engine::Component {
public:
    engine::Ref<engine::Button> soundEffects;
    engine::Ref<engine::Slider> soundEffectsVolume;
    engine::Ref<engine::Button> music;
    engine::Ref<engine::Slider> musicVolume;
    engine::Ref<engine::Button> letters;
    engine::Ref<engine::Button> scientific;
    engine::Ref<engine::Button> reducedMotion;
    engine::Ref<engine::Button> batterySaver;
};

}  // namespace game
