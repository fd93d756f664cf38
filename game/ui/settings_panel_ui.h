#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The widgets of the settings panel's content. Each switch is a button whose image shows its
// state; the two notation buttons show which one is chosen. Import is there only where the player
// can choose a file; the message says what the last export or import did.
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
    // Each tap takes the next size, or the next language; the label shows the one chosen.
    engine::Ref<engine::Button> textSize;
    engine::Ref<engine::Text> textSizeLabel;
    engine::Ref<engine::Button> language;
    engine::Ref<engine::Text> languageLabel;
    engine::Ref<engine::Button> exportSave;
    engine::Ref<engine::Button> importSave;
    engine::Ref<engine::Text> transferMessage;
};

}  // namespace game
