#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace game {

struct SettingsData;
class SettingsPanelUI;

// The settings panel, opened from the top bar's gear: sound effects and music with their volumes,
// the notation of amounts, reduced motion and the battery saver. Every change takes effect and is
// stored at once; there is nothing to confirm. Below them the saved game is exported to a file,
// and where the player can choose one, imported from one. Sits on the object under which the panel is
// created.
class SettingsPanel : public engine::Component {
public:
    // Sprites of a switch and of a notation button, by state; set by the scene.
    std::string switchOnSprite;
    std::string switchOffSprite;
    std::string chosenSprite;
    std::string notChosenSprite;

    // Opens the panel; the top bar's gear calls it.
    void ShowPanel();

private:
    void FillContent(engine::Object& panel);
    // The settings with one change applied, then every widget shown as they now are.
    void Change(const std::function<void(SettingsData&)>& change, bool flush = true);
    void ShowState();
    void ShowSwitch(engine::Button* button, bool on) const;
    void ShowChoice(engine::Button* button, bool chosen) const;
    void ExportSave();
    void ImportSave();
    void ShowTransferMessage(const std::string& message);

    engine::Ref<SettingsPanelUI> _ui;
};

}  // namespace game
