#include <string>

#include "engine/core/object.h"
#include "engine/platform/platform.h"
#include "engine/render/font_cache.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/foundation/colors.h"
#include "game/foundation/displayed_amount.h"
#include "game/scenes/scenes.h"
#include "game/ui/panel_manager.h"
#include "game/ui/settings_panel.h"
#include "game/ui/settings_panel_ui.h"
#include "game/ui/top_bar.h"

namespace game {

namespace {

using engine::Vector2;

// The medium frame's size; the content fills it.
constexpr Vector2 CONTENT_SIZE{900, 1040};
// Names start at the left margin, switches end at the right one.
constexpr float LEFT = -380;
constexpr float RIGHT = 380;
constexpr Vector2 SWITCH_SIZE{180, 84};
constexpr Vector2 VOLUME_SIZE{620, 44};
constexpr Vector2 CHOICE_SIZE{340, 100};
constexpr Vector2 ACTION_SIZE{340, 90};
const std::string SWITCH_ON = "ui/switch_on";
const std::string SWITCH_OFF = "ui/switch_off";
const std::string CHOSEN = "ui/button_buy";
const std::string NOT_CHOSEN = "ui/button_choice";

void Place(engine::Object& object, Vector2 position) {
    engine::RectOf(object).SetAnchoredPosition(position);
}

// A setting's name, left-aligned on its row.
void Name(engine::Object* root, const std::string& text, float y) {
    engine::Text* name = engine::Ui::CreateText(root, text, text, 46, {520, 70});
    name->color = Colors::ink;
    name->alignment = engine::Alignment::MiddleLeft;
    Place(name->object(), {LEFT + 260, y});
}

engine::Button* Switch(engine::Object* root, const std::string& name, float y) {
    engine::Button* button = engine::Ui::CreateButton(root, name, SWITCH_OFF, SWITCH_SIZE);
    Place(button->object(), {RIGHT - SWITCH_SIZE.x / 2, y});
    return button;
}

engine::Slider* Volume(engine::Object* root, const std::string& name, float y) {
    engine::Slider* slider =
        engine::Ui::CreateSlider(root, name, "ui/bar_back", "ui/bar_fill", VOLUME_SIZE, 7);
    Place(slider->object(), {LEFT + 40 + VOLUME_SIZE.x / 2, y});
    // The knob stands on the value, a little taller than the bar so a finger finds it.
    engine::Image* knob = engine::Ui::CreateImage(&slider->object(), "Knob", "ui/button_choice", {1, 1});
    knob->raycastTarget = false;
    engine::RectTransform& rect = engine::RectOf(knob->object());
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetSizeDelta({48, 28});
    rect.SetAnchoredPosition({0, 0});
    slider->handleRect = &knob->object();
    return slider;
}

engine::Button* Choice(engine::Object* root, const std::string& name, const std::string& label, float x,
                       float y) {
    engine::Button* button = engine::Ui::CreateButton(root, name, NOT_CHOSEN, CHOICE_SIZE);
    Place(button->object(), {x, y});
    engine::Text* text = engine::Ui::CreateText(&button->object(), "Label", label, 56, {300, 96});
    text->font = engine::FontCache::NUMBERS_FONT;
    text->outlineWidth = 5;
    Place(text->object(), {0, 4});
    return button;
}

// A button that does something at once, its name on it.
engine::Button* Action(engine::Object* root, const std::string& label, float x, float y) {
    engine::Button* button = engine::Ui::CreateButton(root, label, CHOSEN, ACTION_SIZE);
    Place(button->object(), {x, y});
    engine::Text* text = engine::Ui::CreateText(&button->object(), "Label", label, 44, {320, 80});
    text->font = engine::FontCache::NUMBERS_FONT;
    text->outlineWidth = 4;
    text->shrinkToFit = true;
    Place(text->object(), {0, 3});
    return button;
}

engine::Object* BuildSettingsContent(engine::Object* parent) {
    engine::Object* root = engine::Ui::Create("Settings", parent, CONTENT_SIZE);
    auto* ui = root->AddComponent<SettingsPanelUI>();

    engine::Text* heading = engine::Ui::CreateText(root, "Heading", "Settings", 92, {700, 120});
    heading->font = engine::FontCache::NUMBERS_FONT;
    heading->color = Colors::gold;
    heading->outlineWidth = 8;
    heading->shadowColor = engine::Color(0, 0, 0, 0.35f);
    heading->shadowOffset = {0, -7};
    Place(heading->object(), {0, 410});

    Name(root, "Sound effects", 285);
    ui->soundEffects = Switch(root, "Sound effects switch", 285);
    ui->soundEffectsVolume = Volume(root, "Sound effects volume", 218);
    Name(root, "Music", 150);
    ui->music = Switch(root, "Music switch", 150);
    ui->musicVolume = Volume(root, "Music volume", 83);

    Name(root, "Numbers", 15);
    // Each choice shows 1,234 the way it would write it.
    ui->letters = Choice(root, "Letters", "1.2" + DisplayedAmount::GetSmallerLetter("K"), -190, -60);
    ui->scientific = Choice(root, "Scientific", "1.23" + DisplayedAmount::GetSmallerLetter("e3"), 190, -60);

    Name(root, "Reduced motion", -152);
    ui->reducedMotion = Switch(root, "Reduced motion switch", -152);
    Name(root, "Battery saver", -238);
    ui->batterySaver = Switch(root, "Battery saver switch", -238);

    // Import only where the player can choose a file; the desktop imports from its command line.
    const bool importing = engine::Platform::CanPickFile();
    ui->exportSave = Action(root, "Export save", importing ? -190 : 0, -326);
    if (importing) ui->importSave = Action(root, "Import save", 190, -326);

    // Which build this is, for a player reporting a fault; an export or an import says here what
    // it did, until the panel is opened again.
    engine::Text* about = engine::Ui::CreateText(root, "About", "Stratum " STRATUM_VERSION, 24, {820, 92});
    about->color = Colors::ink;
    about->wrap = true;
    Place(about->object(), {0, -418});
    ui->transferMessage = about;
    return root;
}

}  // namespace

void Scenes::RegisterSettingsPanel() {
    engine::Resources::Register(std::string(PanelManager::PANELS_DIRECTORY) + "Settings",
                                BuildSettingsContent);
}

void Scenes::BuildSettingsPanel(engine::Object& panels, TopBar& topBar) {
    engine::Object* container = engine::Ui::Create("Settings panel", &panels);
    engine::RectOf(*container).Stretch();
    auto* panel = container->AddComponent<SettingsPanel>();
    panel->switchOnSprite = SWITCH_ON;
    panel->switchOffSprite = SWITCH_OFF;
    panel->chosenSprite = CHOSEN;
    panel->notChosenSprite = NOT_CHOSEN;
    if (topBar.settingsButton) topBar.settingsButton->onClick.AddListener(panel, &SettingsPanel::ShowPanel);
}

}  // namespace game
