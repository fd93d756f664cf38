#include "game/ui/worker_panel.h"

#include <stdexcept>
#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/locale/language.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/foundation/displayed_amount.h"
#include "game/foundation/displayed_left_time.h"
#include "game/foundation/sprites.h"
#include "game/mine/tunnel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/pay_button.h"
#include "game/ui/tutorial.h"

namespace game {

void WorkerPanel::ShowPanel(bool showAnimation, int32_t floor, const WorkerUpgradeData& speedUpgradeData,
                            const WorkerUpgradeData& powerUpgradeData) {
    PanelManager& manager = PanelManager::Instance();
    if (manager.IsPanelVisible(Panel::Worker)) return;
    manager.ShowPanel({
        .container = &object(),
        .backgroundType = Background::Medium,
        .panelType = Panel::Worker,
        .showAnimation = showAnimation,
        .direction = Direction::Left,
        .panelContent =
            [this, floor, speedUpgradeData, powerUpgradeData](engine::Object& panel) {
                FillContent(panel, floor, speedUpgradeData, powerUpgradeData);
            },
        .onClosePanel = [] { Tutorial::Instance().TryToHide(TutorialStepName::UpgradeOfWorkerPart2); },
        .closeOnClickingBackgroundBehindPanel = true,
    });
    Tutorial& tutorial = Tutorial::Instance();
    tutorial.TryToHide(TutorialStepName::UpgradeOfWorkerPart1);
    tutorial.TryToShowUpgradeOfWorkerPart2();
    manager.GetCloseButton(Panel::Worker).onClick.AddListener([] {
        Tutorial::Instance().TryToShowFreeCrystalsPart1();
    });
}

void WorkerPanel::RefreshRows(const WorkerUpgradeData& powerUpgradeData,
                              const WorkerUpgradeData& speedUpgradeData) {
    RefreshPowerPanel(powerUpgradeData);
    RefreshSpeedPanel(speedUpgradeData);
}

void WorkerPanel::OnEnable() {
    Tunnel::workerPanelAsked.Subscribe(
        EventListener<bool, int32_t, const WorkerUpgradeData&, const WorkerUpgradeData&>::Of(
            this, &WorkerPanel::ShowPanel));
    Tunnel::workerRowsChanged.Subscribe(EventListener<const WorkerUpgradeData&, const WorkerUpgradeData&>::Of(
        this, &WorkerPanel::RefreshRows));
}

void WorkerPanel::OnDisable() {
    Tunnel::workerPanelAsked.Unsubscribe(
        EventListener<bool, int32_t, const WorkerUpgradeData&, const WorkerUpgradeData&>::Of(
            this, &WorkerPanel::ShowPanel));
    Tunnel::workerRowsChanged.Unsubscribe(
        EventListener<const WorkerUpgradeData&, const WorkerUpgradeData&>::Of(this,
                                                                              &WorkerPanel::RefreshRows));
}

void WorkerPanel::FillContent(engine::Object& panel, int32_t floor, const WorkerUpgradeData& speedUpgradeData,
                              const WorkerUpgradeData& powerUpgradeData) {
    auto* ui = panel.GetComponent<WorkerPanelUI>();
    if (!ui) throw std::logic_error("The worker panel's content has no WorkerPanelUI.");
    workerPanel = ui;
    if (ui->floor) ui->floor->text = engine::Tr("Floor {floor}", {{"floor", std::to_string(floor)}});
    RefreshSpeedPanel(speedUpgradeData);
    RefreshPowerPanel(powerUpgradeData);
}

void WorkerPanel::RefreshSpeedPanel(const WorkerUpgradeData& speedUpgradeData) {
    if (!workerPanel) return;
    WorkerPanelUI& ui = *workerPanel;
    RefreshRow(WorkerUpgradeType::Speed, ui.upgradeSpeedButton.Get(), ui.upgradeSpeedButtonText.Get(),
               ui.currentSpeed.Get(), ui.speedAdded.Get(), speedUpgradeData);
}

void WorkerPanel::RefreshPowerPanel(const WorkerUpgradeData& powerUpgradeData) {
    if (!workerPanel) return;
    WorkerPanelUI& ui = *workerPanel;
    RefreshRow(WorkerUpgradeType::Power, ui.upgradePowerButton.Get(), ui.upgradePowerButtonText.Get(),
               ui.currentPower.Get(), ui.powerAdded.Get(), powerUpgradeData);
}

void WorkerPanel::RefreshRow(WorkerUpgradeType kind, engine::Button* button, engine::Text* buttonText,
                             engine::Text* current, engine::Text* added, const WorkerUpgradeData& data) {
    if (button) button->onClick.RemoveAllListeners();
    PayButton* pay = button ? button->object().GetComponent<PayButton>() : nullptr;
    if (data.isUpgradeAtMaxLevel) {
        // Nothing more is sold, so no change of money may make the button pressable again.
        if (pay) engine::Destroy(pay);
        if (button) button->SetInteractable(false);
        if (buttonText) buttonText->text = MAX_LEVEL_TEXT;
        if (added) added->text.clear();
    } else {
        if (button) {
            button->onClick.AddListener([this, kind, content = workerPanel, action = data.buyUpgradeAction] {
                Buy(kind, content, action);
            });
        }
        if (pay) pay->SetTypeAndPrice(CurrencyType::Money, data.upgradePrice);
        if (buttonText)
            buttonText->text = DisplayedAmount::Get(data.upgradePrice) + " " + Sprites::moneySprite;
        if (added) added->text = "-" + DisplayedLeftTime::WithOneDecimalPlace(data.upgradeGain);
    }
    if (current) current->text = DisplayedLeftTime::WithOneDecimalPlace(data.currentValue);
}

void WorkerPanel::Buy(WorkerUpgradeType kind, const engine::Ref<WorkerPanelUI>& content,
                      const std::function<void()>& action) {
    // A click still on its way to the buttons of a closed panel buys nothing; nor does a second
    // tap landing in the frame of a purchase (two fingers on the button), which would otherwise
    // reach the next level's handler.
    if (!content || content != workerPanel || !PanelManager::Instance().IsPanelVisible(Panel::Worker)) return;
    uint64_t& last = _purchaseFrames[static_cast<size_t>(kind)];
    if (last == engine::Time::frameCount()) return;
    last = engine::Time::frameCount();
    if (action) action();
}

}  // namespace game
