#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/foundation/panel.h"
#include "game/foundation/panel_text.h"
#include "game/foundation/panels_on_screen.h"
#include "game/foundation/singleton.h"

namespace engine {
class Button;
class Object;
class ScrollView;
}  // namespace engine

namespace game {

class PulseAnimator;

// Called with a panel's content object.
using PanelCallback = std::function<void(engine::Object& panel)>;

// The three objects of an open panel; all empty while it is closed.
struct PanelObjectsContainer {
    engine::Ref<engine::Object> backgroundBehindPanel;
    engine::Ref<engine::Object> panelBackground;
    engine::Ref<engine::Object> panel;
};

// What the manager keeps of one panel kind, from its first opening on.
struct PanelContainer {
    Panel type = Panel::Worker;
    PanelObjectsContainer panelObjectsContainer;
    // Where the panel's list was left: 1 at the top, 0 at the bottom.
    float verticalNormalizedPosition = 1;
    engine::Ref<engine::ScrollView> scrollRect;
    PanelCallback refreshPanel;
    PanelCallback refreshInformationInPanel;
    std::function<void()> onClosePanel;
};

// How to open one panel. Callers name what they set:
//     ShowPanel({.container = &object(), .panelType = Panel::Level, .showAnimation = true, ...});
struct ShowPanelArguments {
    // The panel's three objects become its last children; always the caller's own object.
    engine::Object* container = nullptr;
    // Replaces the frame's own title when not empty.
    std::string title{};
    Background backgroundType = Background::Medium;
    Panel panelType = Panel::Worker;
    bool showAnimation = false;
    // None slides in from below, like Bottom.
    std::optional<Direction> direction{};
    // Fills the content before anything is shown or slides.
    PanelCallback panelContent{};
    PanelCallback refreshPanel{};
    PanelCallback refreshInformationInPanel{};
    // When the slide-in ends; never called without animation.
    std::function<void()> onFinished{};
    // When the panel closes, while it still counts as open.
    std::function<void()> onClosePanel{};
    // The content stays invisible until the caller shows it.
    bool hidePanelContent = false;
    bool disableCloseButton = false;
    bool hideBackgroundBehindPanel = false;
    bool closeOnClickingBackgroundBehindPanel = false;
};

// Opens, stacks, refreshes and closes the game's panels. Each panel's controller decides when its
// panel opens and fills its content; the manager builds the backdrop, frame and content from the
// named resources, keeps one record per kind, wires the close button and the backdrop, starts the
// slide and hides the main screen's bottom buttons while a bottom panel is open.
//
// Records are never removed: closed ones come first, the most recently closed first, and open
// ones follow in the order they were shown. The texts of PanelText are its own too, and it answers
// the rules' questions of PanelsOnScreen once enabled.
class PanelManager : public Singleton<PanelManager>, public PanelText, public PanelsOnScreen {
public:
    static constexpr std::string_view PULSE_NOT_LOOP_ANIMATION = "Pulse not loop";
    static constexpr std::string_view BACKGROUND_BEHIND_PANEL_DIRECTORY =
        "Panels/Background/Background behind panel";
    static constexpr std::string_view PANEL_BACKGROUND_DIRECTORY = "Panels/Background/";
    static constexpr std::string_view PANELS_DIRECTORY = "Panels/";
    static constexpr float BOTTOM_BUTTONS_DELAY_SECONDS = 0.1f;
    static constexpr std::array<Panel, 3> BOTTOM_PANELS = {Panel::Upgrades, Panel::Skills, Panel::Crystals};

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // The kind must not be open already; if it is, nothing happens but an error line.
    void ShowPanel(const ShowPanelArguments& arguments);
    // Nothing happens for a kind that is not open.
    void TryToClosePanel(Panel panelType) override;
    // The Back key: closes the panel on top as its close button would, and only that one. A top
    // panel whose close button is hidden is left by its own buttons, so Back then does nothing.
    // False when nothing was closed.
    bool CloseTopPanel();
    // Closes the bottom panel if it is open; otherwise closes the other bottom panels and opens it.
    // `refreshPanel`, when given, is what TryToRefreshPanel calls while it is open; `onClose`, when
    // given, runs as it closes, by whatever means.
    void ShowOrCloseBottomPanel(Panel panelType, bool showAnimation, PanelCallback panelContent,
                                engine::Object& container, PanelCallback refreshPanel = {},
                                std::function<void()> onClose = {});
    bool IsPanelVisible(Panel panelType) const override;
    bool IsAnyPanelVisible() const;
    void TryToRefreshPanel(Panel panelType) override;
    // The same after `delay` seconds of real time; start it on the caller.
    static engine::Routine TryToRefreshPanel(Panel panelType, float delay);
    void TryToRefreshInformationInPanel(Panel panelType);
    // Registers the panel's list and puts it back where the player left it. The kind must have
    // been shown before.
    static engine::Routine SetScrollRect(Panel panelType, engine::Ref<engine::ScrollView> scrollRect,
                                         bool waitOneFrame, bool resetScrollRect);
    static engine::Routine SetScrollRect(engine::Ref<engine::ScrollView> scrollRect,
                                         float verticalNormalizedPosition);
    // The panel must be open.
    engine::Button& GetCloseButton(Panel panelType) const;
    void MoveCloseButtonToPanelContainer(Panel panelType);
    void MoveObjectToBackgroundContainer(engine::Object& object, Panel panelType);
    // Plays a one-shot pulse again from its start.
    static engine::Routine StartPulseNotLoopAnimation(engine::Ref<PulseAnimator> animator);

    // Throws when the file-name table does not name every kind.
    static void CheckPanelFileNames(const std::map<Panel, std::string>& fileNames);

    // The main screen's button of a bottom panel, hidden while any bottom panel is open. Set by
    // the screen that builds it.
    void SetBottomButton(Panel panelType, engine::Object* button);
    // What a bottom panel's tab does: its controller's show-or-close. A kind without one does
    // not open.
    void SetBottomPanelToggle(Panel panelType, std::function<void()> toggle);
    void ToggleBottomPanel(Panel panelType) const;

    const std::vector<PanelContainer>& instantiatedPanels() const { return _instantiatedPanels; }
    const std::map<Panel, std::string>& panelFileNames() const { return _panelFileNames; }

    static bool IsBottomPanel(Panel panel);

private:
    void FillPanelFileNames();
    // Open panels with a refresh write their amounts again in the notation now chosen.
    void RefreshOpenPanels();
    void UpdateBackgroundsForPanel();
    void CloseOtherBottomPanels(Panel panelType);
    bool IsAnyOtherBottomPanelVisible() const;
    void StartUpdateBottomButtons(bool show, bool delay);
    engine::Routine UpdateBottomButtons(bool show, bool delay);
    void CallWithContent(Panel panelType, PanelCallback PanelContainer::*callback);
    PanelContainer* Find(Panel panelType);
    const PanelContainer* Find(Panel panelType) const;

    std::vector<PanelContainer> _instantiatedPanels;
    std::map<Panel, std::string> _panelFileNames;
    engine::WaitForSeconds _bottomButtonsDelay{BOTTOM_BUTTONS_DELAY_SECONDS};
    engine::RoutineHandle _bottomButtonsRoutine;
    std::map<Panel, engine::Ref<engine::Object>> _bottomButtons;
    std::map<Panel, std::function<void()>> _bottomPanelToggles;
    // Kinds whose close is under way, so that a close callback closing its own panel again does
    // not run twice.
    std::vector<Panel> _closing;
};

}  // namespace game
