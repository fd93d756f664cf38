#include "game/ui/settings_panel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "engine/core/object.h"
#include "engine/locale/language.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/persistence/languages.h"
#include "game/persistence/player_settings.h"
#include "game/persistence/save_files.h"
#include "game/ui/panel_manager.h"
#include "game/ui/settings_panel_ui.h"

namespace game {

namespace {

// The value after `value` in `values`, the first after the last (or after one not among them).
template <typename T, size_t N>
T Next(const std::array<T, N>& values, T value) {
    const auto at = std::find(values.begin(), values.end(), value);
    return at == values.end() || at + 1 == values.end() ? values.front() : *(at + 1);
}

}  // namespace

void SettingsPanel::ShowPanel() {
    // A second press while the panel is visible is ignored, so the content is not built twice.
    if (PanelManager::Instance().IsPanelVisible(Panel::Settings)) return;
    PanelManager::Instance().ShowPanel({
        .container = &object(),
        .backgroundType = Background::Medium,
        .panelType = Panel::Settings,
        .showAnimation = true,
        .direction = Direction::Right,
        .panelContent = [this](engine::Object& panel) { FillContent(panel); },
        // What a drag of a volume left unflushed.
        .onClosePanel = [] { PlayerSettings::Flush(); },
        .closeOnClickingBackgroundBehindPanel = true,
    });
}

void SettingsPanel::FillContent(engine::Object& panel) {
    auto* ui = panel.GetComponent<SettingsPanelUI>();
    if (!ui) throw std::logic_error("The settings panel's content has no SettingsPanelUI.");
    _ui = ui;
    ShowState();
    const auto toggle = [this](engine::Ref<engine::Button>& button, bool SettingsData::*field) {
        if (!button) return;
        button->onClick.AddListener(
            [this, field] { Change([field](SettingsData& s) { s.*field = !(s.*field); }); });
    };
    toggle(ui->soundEffects, &SettingsData::soundEffects);
    toggle(ui->music, &SettingsData::music);
    toggle(ui->reducedMotion, &SettingsData::reducedMotion);
    toggle(ui->batterySaver, &SettingsData::batterySaver);
    const auto volume = [this](engine::Ref<engine::Slider>& slider, float SettingsData::*field) {
        if (!slider) return;
        slider->onValueChanged.AddListener([this, field](float value) {
            Change([field, value](SettingsData& s) { s.*field = value; }, false);
        });
    };
    volume(ui->soundEffectsVolume, &SettingsData::soundEffectsVolume);
    volume(ui->musicVolume, &SettingsData::musicVolume);
    const auto notation = [this](engine::Ref<engine::Button>& button, NumberNotation chosen) {
        if (!button) return;
        button->onClick.AddListener(
            [this, chosen] { Change([chosen](SettingsData& s) { s.numberNotation = chosen; }); });
    };
    notation(ui->letters, NumberNotation::Letters);
    notation(ui->scientific, NumberNotation::Scientific);
    if (ui->textSize) {
        ui->textSize->onClick.AddListener(
            [this] { Change([](SettingsData& s) { s.textSize = Next(TEXT_SIZES, s.textSize); }); });
    }
    if (ui->language) {
        ui->language->onClick.AddListener([this] {
            Change([](SettingsData& s) {
                s.language = LANGUAGES[(LanguageIndex(s.language) + 1) % LANGUAGES.size()].code;
            });
        });
    }
    if (ui->exportSave) ui->exportSave->onClick.AddListener(this, &SettingsPanel::ExportSave);
    if (ui->importSave) ui->importSave->onClick.AddListener(this, &SettingsPanel::ImportSave);
}

void SettingsPanel::ExportSave() {
    const SaveFiles::Outcome outcome = SaveFiles::ExportPlayed();
    ShowTransferMessage(outcome.done ? outcome.message + "."
                                     : engine::Tr("The saved game was not exported: {reason}.",
                                                  {{"reason", outcome.message}}));
}

// A file that does not check out changes nothing, and the player reads why; one that does
// replaces the game, which starts again on it.
void SettingsPanel::ImportSave() {
    // The player may take their time: the scene, and this panel with it, may be gone by then.
    engine::Platform::PickFile([self = engine::Ref<SettingsPanel>(this)](const std::string& file) {
        if (!self) return;
        const SaveFiles::Outcome outcome = SaveFiles::ImportOverPlayed(file);
        if (!outcome.done)
            self->ShowTransferMessage(
                engine::Tr("The saved game was not imported: {reason}; your game is unchanged.",
                           {{"reason", outcome.message}}));
    });
}

void SettingsPanel::ShowTransferMessage(const std::string& message) {
    if (!_ui || !_ui->transferMessage || message.empty()) return;
    // The outcomes are written to follow "stratum: " on the command line.
    _ui->transferMessage->text = message;
    _ui->transferMessage->text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
}

void SettingsPanel::Change(const std::function<void(SettingsData&)>& change, bool flush) {
    // A copy, so that PlayerSettings receives the finished result through its own Change and its
    // current settings are not edited in place.
    SettingsData settings = PlayerSettings::Current();
    change(settings);
    PlayerSettings::Change(settings, flush);
    ShowState();
}

void SettingsPanel::ShowState() {
    if (!_ui) return;
    const SettingsData& settings = PlayerSettings::Current();
    ShowSwitch(_ui->soundEffects.Get(), settings.soundEffects);
    ShowSwitch(_ui->music.Get(), settings.music);
    ShowSwitch(_ui->reducedMotion.Get(), settings.reducedMotion);
    ShowSwitch(_ui->batterySaver.Get(), settings.batterySaver);
    if (_ui->soundEffectsVolume) _ui->soundEffectsVolume->SetValueWithoutNotify(settings.soundEffectsVolume);
    if (_ui->musicVolume) _ui->musicVolume->SetValueWithoutNotify(settings.musicVolume);
    ShowChoice(_ui->letters.Get(), settings.numberNotation == NumberNotation::Letters);
    ShowChoice(_ui->scientific.Get(), settings.numberNotation == NumberNotation::Scientific);
    if (_ui->textSizeLabel)
        _ui->textSizeLabel->text = engine::Tr("{percent}%", {{"percent", std::to_string(settings.textSize)}});
    if (_ui->languageLabel) {
        const size_t at = LanguageIndex(settings.language);
        _ui->languageLabel->text = std::string(LANGUAGES[at < LANGUAGES.size() ? at : 0].name);
    }
}

void SettingsPanel::ShowSwitch(engine::Button* button, bool on) const {
    if (!button) return;
    // The image is looked up on the button's own object; a button without one still works but
    // shows no state.
    if (auto* image = button->object().GetComponent<engine::Image>())
        image->SetSprite(on ? switchOnSprite : switchOffSprite);
}

void SettingsPanel::ShowChoice(engine::Button* button, bool chosen) const {
    if (!button) return;
    if (auto* image = button->object().GetComponent<engine::Image>())
        image->SetSprite(chosen ? chosenSprite : notChosenSprite);
}

}  // namespace game
