/*
 * Holds no copy of the state: isOn reads the setting on each call, and Refresh picks the sprite
 * from it.
 */
#include "game/services/test_panel_switch.h"

#include "engine/core/settings.h"
#include "engine/ui/image.h"

namespace game {

bool TestPanelSwitch::isOn() const {
    return engine::Settings::GetBool(setting, false);
}

void TestPanelSwitch::Flip() {
    // Stored before Refresh, which reads the setting back.
    engine::Settings::Set(setting, isOn() ? "false" : "true");
    Refresh();
    if (onFlipped) onFlipped();
}

void TestPanelSwitch::Refresh() {
    if (image) image->SetSprite(isOn() ? onSprite : offSprite);
}

void TestPanelSwitch::OnEnable() {
    Refresh();
}

}  // namespace game
