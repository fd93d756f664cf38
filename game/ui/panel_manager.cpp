#include "game/ui/panel_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/mine/camera_settings.h"
#include "game/persistence/player_settings.h"
#include "game/services/events_manager_methods.h"
#include "game/ui/bottom_panel_background_ui.h"
#include "game/ui/panel_animation.h"
#include "game/ui/panel_background_ui.h"
#include "game/ui/pulse_animator.h"
#include "game/ui/tutorial.h"

namespace game {

namespace {

// The content resource of each kind, below "Panels/".
constexpr std::array<std::string_view, PANEL_NAMES.size()> PANEL_FILE_NAMES = {
    "Worker", "Level", "Upgrades", "Skills", "Crystals", "Offline income", "Power up", "Block", "Settings",
};

std::string KindText(Panel panel) {
    return std::string(PanelName(panel));
}

// The objects of a panel under construction, destroyed again if building it fails before the
// panel has its record: nothing may stay on screen that no record can close.
class PendingObjects {
public:
    // Runs also when an exception leaves ShowPanel, for example when Require finds no component on
    // the frame: the backdrop and frame made so far are destroyed.
    ~PendingObjects() {
        if (!committed_) {
            for (engine::Object* object : objects_) engine::Object::Destroy(object);
        }
    }
    engine::Object* Add(engine::Object* object) {
        objects_.push_back(object);
        return object;
    }
    void Commit() { committed_ = true; }

private:
    std::vector<engine::Object*> objects_;
    bool committed_ = false;
};

// Turns a missing component into an exception that names the object and the component, so a
// wrongly built resource fails here and not at a later null pointer.
template <class T>
T& Require(engine::Object& object, const char* what) {
    T* component = object.GetComponent<T>();
    if (!component) throw std::logic_error("The panel's " + object.name() + " has no " + what + ".");
    return *component;
}

}  // namespace

void PanelManager::Start() {
    FillPanelFileNames();
}

void PanelManager::Update() {
    if (engine::Input::GetBackDown()) CloseTopPanel();
}

bool PanelManager::CloseTopPanel() {
    // Open records follow the closed ones in the order they were shown: the last open one is on top.
    const auto top =
        std::find_if(_instantiatedPanels.rbegin(), _instantiatedPanels.rend(),
                     [this](const PanelContainer& record) { return IsPanelVisible(record.type); });
    if (top == _instantiatedPanels.rend()) return false;
    const engine::Ref<engine::Object>& frame = top->panelObjectsContainer.panelBackground;
    const PanelBackgroundUI* frameUi = frame ? frame->GetComponent<PanelBackgroundUI>() : nullptr;
    if (!frameUi || !frameUi->close || !frameUi->close->object().activeSelf()) return false;
    TryToClosePanel(top->type);
    return true;
}

void PanelManager::OnEnable() {
    TakeQuestions(*this, Token());
    PlayerSettings::changed.Subscribe(Listener::Of(this, &PanelManager::RefreshOpenPanels));
}

void PanelManager::OnDisable() {
    PlayerSettings::changed.Unsubscribe(Listener::Of(this, &PanelManager::RefreshOpenPanels));
}

void PanelManager::RefreshOpenPanels() {
    // Kinds are gathered first, because a refresh callback may open or close panels and so change
    // `_instantiatedPanels` under the loop. A kind closed meanwhile is skipped by
    // TryToRefreshPanel.
    std::vector<Panel> open;
    for (const PanelContainer& record : _instantiatedPanels)
        if (record.panelObjectsContainer.panel) open.push_back(record.type);
    for (Panel type : open) TryToRefreshPanel(type);
}

void PanelManager::FillPanelFileNames() {
    // Called from Start and again by ShowPanel, so a panel can open before Start has run; a filled
    // table is left alone.
    if (!_panelFileNames.empty()) return;
    for (size_t i = 0; i < PANEL_FILE_NAMES.size(); ++i) {
        // The position in PANEL_FILE_NAMES is the kind's value: index 5 is OfflineIncome, stored
        // as "Offline income". An entry out of order would load another kind's content.
        _panelFileNames.emplace(static_cast<Panel>(i), std::string(PANEL_FILE_NAMES[i]));
    }
    CheckPanelFileNames(_panelFileNames);
}

void PanelManager::CheckPanelFileNames(const std::map<Panel, std::string>& fileNames) {
    bool complete = fileNames.size() == PANEL_NAMES.size();
    for (size_t i = 0; complete && i < PANEL_NAMES.size(); ++i) {
        auto it = fileNames.find(static_cast<Panel>(i));
        complete = it != fileNames.end() && !it->second.empty();
    }
    if (!complete) throw std::logic_error("panelFileNames dictionary does not have all file names.");
}

bool PanelManager::IsBottomPanel(Panel panel) {
    return std::find(BOTTOM_PANELS.begin(), BOTTOM_PANELS.end(), panel) != BOTTOM_PANELS.end();
}

// The pointer leads into the vector, so it holds only until a record is added, erased or inserted.
// Null means the kind has no record yet.
PanelContainer* PanelManager::Find(Panel panelType) {
    auto it = std::find_if(_instantiatedPanels.begin(), _instantiatedPanels.end(),
                           [panelType](const PanelContainer& record) { return record.type == panelType; });
    return it == _instantiatedPanels.end() ? nullptr : &*it;
}

const PanelContainer* PanelManager::Find(Panel panelType) const {
    return const_cast<PanelManager*>(this)->Find(panelType);
}

// A panel counts as open while its backdrop exists, even one switched off by SetActive, so bottom
// panels with a hidden backdrop are visible too.
bool PanelManager::IsPanelVisible(Panel panelType) const {
    const PanelContainer* record = Find(panelType);
    return record && record->panelObjectsContainer.backgroundBehindPanel;
}

bool PanelManager::IsAnyPanelVisible() const {
    return std::any_of(_instantiatedPanels.begin(), _instantiatedPanels.end(),
                       [this](const PanelContainer& record) { return IsPanelVisible(record.type); });
}

void PanelManager::ShowPanel(const ShowPanelArguments& a) {
    if (!a.container) throw std::logic_error("A panel needs a container to be shown in.");
    FillPanelFileNames();
    // The backdrop takes every tap, so nothing on screen can ask for an open panel again; a caller
    // that does would leave the first objects on screen without a record.
    if (IsPanelVisible(a.panelType)) {
        engine::Log::Error("The " + KindText(a.panelType) + " panel is already open; it is not shown again.");
        return;
    }
    const Panel type = a.panelType;
    // The handler keeps the kind alone and looks the manager up at the tap, so it holds no pointer
    // to a manager that may be gone by then.
    const auto close = [type] {
        if (auto* manager = InstanceIfAlive()) manager->TryToClosePanel(type);
    };

    PendingObjects pending;
    engine::Object* backdrop = pending.Add(
        engine::Resources::Instantiate(std::string(BACKGROUND_BEHIND_PANEL_DIRECTORY), a.container));
    if (a.closeOnClickingBackgroundBehindPanel) {
        Require<engine::Button>(*backdrop, "button").onClick.AddListener(close);
    }

    engine::Object* frame = pending.Add(engine::Resources::Instantiate(
        std::string(PANEL_BACKGROUND_DIRECTORY) + std::string(BackgroundName(a.backgroundType)),
        a.container));
    auto& frameUi = Require<PanelBackgroundUI>(*frame, "PanelBackgroundUI");
    if (!a.title.empty() && frameUi.title) frameUi.title->text = a.title;
    if (IsBottomPanel(type)) {
        auto& bottom = Require<BottomPanelBackgroundUI>(*frame, "BottomPanelBackgroundUI");
        bottom.UpdateBottomPanelButtons(type);
        bottom.UpdateTitleImage(type);
    }
    if (frameUi.close) {
        if (a.disableCloseButton) {
            frameUi.close->object().SetActive(false);
        } else {
            frameUi.close->onClick.AddListener(close);
        }
    }

    engine::Object* content = pending.Add(engine::Resources::Instantiate(
        std::string(PANELS_DIRECTORY) + _panelFileNames.at(type), a.container));

    // The kind's old record is taken out and put at the back as the newest, keeping its scroll
    // position: with Level closed and Worker open, [Level, Worker] becomes [Worker, Level]. This
    // waits until all three objects exist, so a failed build leaves the record as it was.
    PanelContainer* record = Find(type);
    PanelContainer taken = record ? std::move(*record) : PanelContainer{};
    if (record)
        _instantiatedPanels.erase(_instantiatedPanels.begin() + (record - _instantiatedPanels.data()));
    taken.type = type;
    taken.panelObjectsContainer = {backdrop, frame, content};
    taken.refreshPanel = a.refreshPanel;
    taken.refreshInformationInPanel = a.refreshInformationInPanel;
    taken.onClosePanel = a.onClosePanel;
    _instantiatedPanels.push_back(std::move(taken));
    // From here TryToClosePanel can find the objects, so the cleanup is called off.
    pending.Commit();

    if (IsBottomPanel(type)) StartUpdateBottomButtons(false, a.showAnimation);
    if (a.hideBackgroundBehindPanel) {
        backdrop->SetActive(false);
    } else {
        UpdateBackgroundsForPanel();
    }
    // The record is in place already, so the callback may use methods that look the kind up, such
    // as SetScrollRect or GetCloseButton.
    if (a.panelContent) a.panelContent(*content);
    if (a.hidePanelContent) {
        // Alpha 0 hides the content while its object stays active; a CanvasGroup is added if the
        // resource has none.
        auto* group = content->GetComponent<engine::CanvasGroup>();
        if (!group) group = content->AddComponent<engine::CanvasGroup>();
        group->alpha = 0;
    }
    if (a.showAnimation) {
        PanelAnimation& animation = PanelAnimation::Instance();
        animation.StartRoutine(animation.Animation(frame, content, a.direction, a.onFinished));
    }
    EventsManagerMethods::OnPanelWasShown(type);
}

void PanelManager::TryToClosePanel(Panel panelType) {
    if (!IsPanelVisible(panelType)) return;
    if (std::find(_closing.begin(), _closing.end(), panelType) != _closing.end()) return;
    _closing.push_back(panelType);
    struct Done {
        std::vector<Panel>& closing;
        Panel type;
        ~Done() { std::erase(closing, type); }
    } done{_closing, panelType};

    PanelContainer* record = Find(panelType);
    if (record->scrollRect)
        record->verticalNormalizedPosition = record->scrollRect->verticalNormalizedPosition();
    if (record->onClosePanel) {
        // The callback may open or close other panels, which moves records around.
        const std::function<void()> onClosePanel = record->onClosePanel;
        onClosePanel();
        record = Find(panelType);
    }
    PanelObjectsContainer& objects = record->panelObjectsContainer;
    for (engine::Ref<engine::Object>* handle :
         {&objects.backgroundBehindPanel, &objects.panelBackground, &objects.panel}) {
        if (*handle) engine::Object::Destroy(handle->Get());
        *handle = nullptr;
    }
    PanelContainer closed = std::move(*record);
    _instantiatedPanels.erase(_instantiatedPanels.begin() + (record - _instantiatedPanels.data()));
    _instantiatedPanels.insert(_instantiatedPanels.begin(), std::move(closed));
    UpdateBackgroundsForPanel();
    if (Tutorial* tutorial = Tutorial::InstanceIfAlive()) tutorial->OnPanelClosed();
}

void PanelManager::UpdateBackgroundsForPanel() {
    if (_instantiatedPanels.empty()) return;
    // Of several active backdrops, just the one of the last record stays active. If no panel is
    // open, the last record is a closed one and no backdrop passes the test below.
    const Panel newest = _instantiatedPanels.back().type;
    for (const PanelContainer& record : _instantiatedPanels) {
        const auto& backdrop = record.panelObjectsContainer.backgroundBehindPanel;
        // Only shown backdrops are looked at, so none is ever shown again here.
        if (!backdrop || !backdrop->activeInHierarchy()) continue;
        backdrop->SetActive(record.type == newest);
    }
}

void PanelManager::ShowOrCloseBottomPanel(Panel panelType, bool showAnimation, PanelCallback panelContent,
                                          engine::Object& container, PanelCallback refreshPanel,
                                          std::function<void()> onClose) {
    if (IsPanelVisible(panelType)) {
        TryToClosePanel(panelType);
        return;
    }
    // Closing comes first: going from Skills to Upgrades, the Skills callback asks for the bottom
    // buttons and camera move buttons back, then ShowPanel turns both off for Upgrades.
    CloseOtherBottomPanels(panelType);
    ShowPanel({
        .container = &container,
        .backgroundType = Background::Bottom,
        .panelType = panelType,
        .showAnimation = showAnimation,
        .direction = Direction::Bottom,
        .panelContent =
            [panelContent = std::move(panelContent)](engine::Object& panel) {
                if (panelContent) panelContent(panel);
                CameraSettings::Instance().UpdateMoveButtons(false);
            },
        .refreshPanel = std::move(refreshPanel),
        .onClosePanel =
            [this, onClose = std::move(onClose)] {
                // Both sets of buttons return just when the last open bottom panel closes; the
                // caller's `onClose` runs after that, in either case.
                if (!IsAnyOtherBottomPanelVisible()) {
                    CameraSettings::Instance().UpdateMoveButtons(true);
                    StartUpdateBottomButtons(true, false);
                }
                if (onClose) onClose();
            },
        .hideBackgroundBehindPanel = true,
    });
}

void PanelManager::CloseOtherBottomPanels(Panel panelType) {
    for (Panel kind : BOTTOM_PANELS) {
        if (kind != panelType) TryToClosePanel(kind);
    }
}

// The threshold of 1 allows for the asker: a closing panel alone gives a count of 1 and false, two
// open ones give 2 and true.
bool PanelManager::IsAnyOtherBottomPanelVisible() const {
    // Asked by a closing bottom panel, which still counts as open.
    return std::count_if(BOTTOM_PANELS.begin(), BOTTOM_PANELS.end(),
                         [this](Panel kind) { return IsPanelVisible(kind); }) > 1;
}

void PanelManager::StartUpdateBottomButtons(bool show, bool delay) {
    // A hide still waiting out its delay must not land after the panel that asked for it closed.
    if (_bottomButtonsRoutine) StopRoutine(_bottomButtonsRoutine);
    _bottomButtonsRoutine = StartRoutine(UpdateBottomButtons(show, delay));
}

engine::Routine PanelManager::UpdateBottomButtons(bool show, bool delay) {
    if (delay) co_await _bottomButtonsDelay;
    for (auto& [kind, button] : _bottomButtons) {
        if (button) button->SetActive(show);
    }
}

void PanelManager::SetBottomButton(Panel panelType, engine::Object* button) {
    _bottomButtons[panelType] = button;
}

void PanelManager::SetBottomPanelToggle(Panel panelType, std::function<void()> toggle) {
    _bottomPanelToggles[panelType] = std::move(toggle);
}

void PanelManager::ToggleBottomPanel(Panel panelType) const {
    auto it = _bottomPanelToggles.find(panelType);
    if (it != _bottomPanelToggles.end() && it->second) it->second();
}

// `callback` picks which of the record's callbacks to run, so both refresh methods share the
// visibility check. An empty one is passed over.
void PanelManager::CallWithContent(Panel panelType, PanelCallback PanelContainer::*callback) {
    if (!IsPanelVisible(panelType)) return;
    const PanelContainer* record = Find(panelType);
    // A copy: the callback may close the panel, which changes the record.
    if (const PanelCallback call = record->*callback) call(*record->panelObjectsContainer.panel);
}

void PanelManager::TryToRefreshPanel(Panel panelType) {
    CallWithContent(panelType, &PanelContainer::refreshPanel);
}

engine::Routine PanelManager::TryToRefreshPanel(Panel panelType, float delay) {
    co_await WaitForSecondsPool::Get(delay, true);
    // The manager is looked up after the wait, since it may be gone by then; a panel closed
    // meanwhile is ignored by the call.
    if (auto* manager = InstanceIfAlive()) manager->TryToRefreshPanel(panelType);
}

void PanelManager::TryToRefreshInformationInPanel(Panel panelType) {
    CallWithContent(panelType, &PanelContainer::refreshInformationInPanel);
}

engine::Routine PanelManager::SetScrollRect(Panel panelType, engine::Ref<engine::ScrollView> scrollRect,
                                            bool waitOneFrame, bool resetScrollRect) {
    PanelContainer* record = Instance().Find(panelType);
    if (!record) {
        throw std::logic_error("The " + KindText(panelType) + " panel has no record to keep its list in.");
    }
    record->scrollRect = scrollRect;
    if (waitOneFrame) co_await engine::NextFrame();
    // The wait may have let records move or the manager end, so the pointer from before it is not
    // used again.
    PanelManager* manager = InstanceIfAlive();
    if (!manager || !(record = manager->Find(panelType))) co_return;
    // 1 is the top. Without a reset, a list closed at 0.25 opens at 0.25 again.
    if (resetScrollRect) record->verticalNormalizedPosition = 1;
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(record->verticalNormalizedPosition);
}

engine::Routine PanelManager::SetScrollRect(engine::Ref<engine::ScrollView> scrollRect,
                                            float verticalNormalizedPosition) {
    co_await engine::NextFrame();
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(verticalNormalizedPosition);
}

// Throws where the two Move methods quietly return for a closed panel, as it has to give a
// reference. The frame's close button is optional, so that is checked too.
engine::Button& PanelManager::GetCloseButton(Panel panelType) const {
    if (!IsPanelVisible(panelType)) {
        throw std::logic_error("The " + KindText(panelType) +
                               " panel is not open, so it has no close button.");
    }
    const auto& frame = Find(panelType)->panelObjectsContainer.panelBackground;
    const auto& ui = Require<PanelBackgroundUI>(*frame, "PanelBackgroundUI");
    if (!ui.close)
        throw std::logic_error("The " + KindText(panelType) + " panel's frame has no close button.");
    return *ui.close;
}

void PanelManager::MoveCloseButtonToPanelContainer(Panel panelType) {
    if (!IsPanelVisible(panelType)) return;
    GetCloseButton(panelType).object().SetParent(Find(panelType)->panelObjectsContainer.panel.Get());
}

void PanelManager::MoveObjectToBackgroundContainer(engine::Object& object, Panel panelType) {
    if (!IsPanelVisible(panelType)) return;
    object.SetParent(Find(panelType)->panelObjectsContainer.backgroundBehindPanel.Get());
}

// The flag stays false for two frames before it is set to true again, and the scale goes back to 1
// in between, in case the last pulse stopped halfway. The animator may be destroyed during either
// wait, hence the repeated test.
engine::Routine PanelManager::StartPulseNotLoopAnimation(engine::Ref<PulseAnimator> animator) {
    if (!animator) co_return;
    animator->SetBool(PULSE_NOT_LOOP_ANIMATION, false);
    co_await engine::NextFrame();
    if (!animator) co_return;
    animator->object().transform().SetLocalScale({1, 1, 1});
    co_await engine::NextFrame();
    if (!animator) co_return;
    animator->SetBool(PULSE_NOT_LOOP_ANIMATION, true);
}

}  // namespace game
