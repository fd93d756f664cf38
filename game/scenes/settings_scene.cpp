#include <string>

#include "engine/core/object.h"
#include "engine/locale/language.h"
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
constexpr Vector2 CHOICE_SIZE{200, 80};
constexpr Vector2 CYCLE_SIZE{300, 84};
constexpr Vector2 ACTION_SIZE{340, 84};
// A name beside a wider button than a switch is narrower.
constexpr float NAME_WIDTH = 520;
constexpr float SHORT_NAME_WIDTH = 400;
// The widgets are built with the off and not-chosen sprites, and the controller receives the same
// four names, so a sprite changed here changes in both places.
const std::string SWITCH_ON = "ui/switch_on";
const std::string SWITCH_OFF = "ui/switch_off";
const std::string CHOSEN = "ui/button_buy";
const std::string NOT_CHOSEN = "ui/button_choice";

void Place(engine::Object& object, Vector2 position) {
    engine::RectOf(object).SetAnchoredPosition(position);
}

// A setting's name, left-aligned on its row; a long one in another language is drawn smaller.
void Name(engine::Object* root, const char* text, float y, float width = NAME_WIDTH) {
    engine::Text* name = engine::Ui::CreateText(root, text, text, 46, {width, 70});
    name->color = Colors::ink;
    name->alignment = engine::Alignment::MiddleLeft;
    name->shrinkToFit = true;
    Place(name->object(), {LEFT + width / 2, y});
}

// Placed by its centre: 380 - 180 / 2 = 290, so the right edge meets the right margin. It shows
// the off sprite whatever the saved setting is.
engine::Button* Switch(engine::Object* root, const std::string& name, float y) {
    engine::Button* button = engine::Ui::CreateButton(root, name, SWITCH_OFF, SWITCH_SIZE);
    Place(button->object(), {RIGHT - SWITCH_SIZE.x / 2, y});
    return button;
}

engine::Slider* Volume(engine::Object* root, const std::string& name, float y) {
    engine::Slider* slider =
        engine::Ui::CreateSlider(root, name, "ui/bar_back", "ui/bar_fill", VOLUME_SIZE, 7);
    // The centre is -380 + 40 + 310 = -30, so the bar runs from -340 to 280, indented 40 units
    // from the setting's name above it.
    Place(slider->object(), {LEFT + 40 + VOLUME_SIZE.x / 2, y});
    // The knob stands on the value, a little taller than the bar so a finger finds it.
    engine::Image* knob = engine::Ui::CreateImage(&slider->object(), "Knob", "ui/button_choice", {1, 1});
    // Touches pass through the knob to the slider under it.
    knob->raycastTarget = false;
    engine::RectTransform& rect = engine::RectOf(knob->object());
    // The anchors span the bar's full height at its left end, so the size's 28 is added to that
    // height: 44 + 28 = 72 units tall, and 48 wide.
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetSizeDelta({48, 28});
    rect.SetAnchoredPosition({0, 0});
    slider->handleRect = &knob->object();
    return slider;
}

// A button with its label on it, drawn in the numbers' font and shrunk to fit when long.
engine::Button* Labelled(engine::Object* root, const std::string& name, const std::string& sprite,
                         const std::string& label, Vector2 size, float fontSize, Vector2 position) {
    engine::Button* button = engine::Ui::CreateButton(root, name, sprite, size);
    Place(button->object(), position);
    engine::Text* text =
        engine::Ui::CreateText(&button->object(), "Label", label, fontSize, {size.x - 24, size.y - 8});
    text->font = engine::FontCache::NUMBERS_FONT;
    text->outlineWidth = fontSize / 11;
    text->shrinkToFit = true;
    Place(text->object(), {0, 3});
    return button;
}

engine::Button* Choice(engine::Object* root, const std::string& name, const std::string& label, float x,
                       float y) {
    return Labelled(root, name, NOT_CHOSEN, label, CHOICE_SIZE, 56, {x, y});
}

// A button whose every tap takes the next of its values, at the row's right.
engine::Button* Cycle(engine::Object* root, const std::string& name, float y,
                      engine::Ref<engine::Text>& label) {
    engine::Button* button =
        Labelled(root, name, NOT_CHOSEN, "", CYCLE_SIZE, 48, {RIGHT - CYCLE_SIZE.x / 2, y});
    label = button->object().GetComponentInChildren<engine::Text>();
    return button;
}

// A button that does something at once, its name on it.
engine::Button* Action(engine::Object* root, const char* label, float x, float y) {
    return Labelled(root, label, CHOSEN, label, ACTION_SIZE, 44, {x, y});
}

engine::Object* BuildSettingsContent(engine::Object* parent) {
    engine::Object* root = engine::Ui::Create("Settings", parent, CONTENT_SIZE);
    auto* ui = root->AddComponent<SettingsPanelUI>();

    engine::Text* heading = engine::Ui::CreateText(root, "Heading", engine::Msg("Settings"), 92, {700, 120});
    heading->font = engine::FontCache::NUMBERS_FONT;
    heading->color = Colors::gold;
    heading->outlineWidth = 8;
    heading->shadowColor = engine::Color(0, 0, 0, 0.35f);
    heading->shadowOffset = {0, -7};
    heading->shrinkToFit = true;
    Place(heading->object(), {0, 410});

    Name(root, engine::Msg("Sound effects"), 300);
    ui->soundEffects = Switch(root, "Sound effects switch", 300);
    ui->soundEffectsVolume = Volume(root, "Sound effects volume", 236);
    Name(root, engine::Msg("Music"), 172);
    ui->music = Switch(root, "Music switch", 172);
    ui->musicVolume = Volume(root, "Music volume", 108);

    Name(root, engine::Msg("Numbers"), 44, SHORT_NAME_WIDTH - 80);
    // Each choice shows 1,234 the way it would write it.
    ui->letters = Choice(root, "Letters", "1.2" + DisplayedAmount::GetSmallerLetter("K"), RIGHT - 320, 44);
    ui->scientific =
        Choice(root, "Scientific", "1.23" + DisplayedAmount::GetSmallerLetter("e3"), RIGHT - 100, 44);

    Name(root, engine::Msg("Reduced motion"), -38);
    ui->reducedMotion = Switch(root, "Reduced motion switch", -38);
    Name(root, engine::Msg("Battery saver"), -122);
    ui->batterySaver = Switch(root, "Battery saver switch", -122);
    Name(root, engine::Msg("Text size"), -206, SHORT_NAME_WIDTH);
    ui->textSize = Cycle(root, "Text size", -206, ui->textSizeLabel);
    Name(root, engine::Msg("Language"), -290, SHORT_NAME_WIDTH);
    ui->language = Cycle(root, "Language", -290, ui->languageLabel);

    // Import only where the player can choose a file; the desktop imports from its command line.
    const bool importing = engine::Platform::CanPickFile();
    ui->exportSave = Action(root, engine::Msg("Export save"), importing ? -190 : 0, -375);
    if (importing) ui->importSave = Action(root, engine::Msg("Import save"), 190, -375);

    // Which build this is, for a player reporting a fault; an export or an import says here what
    // it did, until the panel is opened again.
    engine::Text* about = engine::Ui::CreateText(root, "About", "Stratum " STRATUM_VERSION, 20, {820, 48});
    about->color = Colors::ink;
    about->wrap = true;
    Place(about->object(), {0, -442});
    ui->transferMessage = about;
    return root;
}

}  // namespace

void Scenes::RegisterSettingsPanel() {
    // Nothing is built here; the function is stored under its key.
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
    // The panel is built even when the top bar has no settings button; it then gets no opener
    // here.
    if (topBar.settingsButton) topBar.settingsButton->onClick.AddListener(panel, &SettingsPanel::ShowPanel);
}

}  // namespace game
