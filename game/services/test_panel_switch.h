#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
}

namespace game {

// One switch of the test panel, on its button: it shows the state of its setting and flips it
// when tapped. The setting is the one source of the state, so a switch given on the command line
// shows as on, and the rules that read the setting follow a flip at once.
class TestPanelSwitch : public engine::Component {
public:
    // Set by the scene.
    std::string setting;
    engine::Ref<engine::Image> image;
    std::string onSprite;
    std::string offSprite;
    // Runs after each flip, for what must follow the new state at once.
    std::function<void()> onFlipped;

    bool isOn() const;
    void Flip();
    void Refresh();

    void OnEnable() override;
};

}  // namespace game
