#include "game/ui/offline_income_panel.h"

#include <stdexcept>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boosts/offline_income.h"
#include "game/foundation/currency_type.h"
#include "game/ui/offline_income_panel_ui.h"
#include "game/ui/panel_manager.h"
#include "game/ui/top_bar.h"
#include "game/ui/top_bar_payment_animation.h"

namespace game {

void OfflineIncomePanel::ShowPanel(const std::string& income, const std::string& time,
                                   bool isThereAnyIncome) {
    // The texts are captured by value, so the content callback does not depend on the caller's
    // strings still existing when it runs.
    PanelManager::Instance().ShowPanel({
        .container = &object(),
        .backgroundType = Background::Medium,
        .panelType = Panel::OfflineIncome,
        .showAnimation = false,
        .panelContent = [this, income, time, isThereAnyIncome](
                            engine::Object& panel) { FillContent(panel, income, time, isThereAnyIncome); },
        // Left only through its own buttons.
        .disableCloseButton = true,
    });
}

void OfflineIncomePanel::FillContent(engine::Object& panel, const std::string& income,
                                     const std::string& time, bool isThereAnyIncome) {
    auto* ui = panel.GetComponent<OfflineIncomePanelUI>();
    if (!ui) throw std::logic_error("The offline-income panel's content has no OfflineIncomePanelUI.");
    if (ui->offlineTime) ui->offlineTime->text = time;
    if (ui->income) ui->income->text = income;
    if (isThereAnyIncome) {
        if (ui->take) ui->take->onClick.AddListener(this, &OfflineIncomePanel::Take);
        // The button's AdButton keeps it pressable exactly while an ad can be watched.
        if (ui->doubleIt) ui->doubleIt->onClick.AddListener(this, &OfflineIncomePanel::DoubleIt);
        return;
    }
    // With both payout buttons hidden, this button has to appear: the panel's usual close button
    // is disabled, and the player would have no way out.
    if (ui->take) ui->take->object().SetActive(false);
    if (ui->doubleIt) ui->doubleIt->object().SetActive(false);
    if (ui->close) {
        ui->close->object().SetActive(true);
        ui->close->onClick.AddListener(
            [] { PanelManager::Instance().TryToClosePanel(Panel::OfflineIncome); });
    }
}

void OfflineIncomePanel::Take() {
    // A refused take stops here, so no coins fly for money that was not paid. The callback stays
    // empty because the show follows directly below.
    if (!OfflineIncome::Instance().Take(false, {})) return;
    TopBarPaymentAnimation::Launch(CurrencyType::Money, false, false);
    TopBar::Instance().PulseMoney();
}

// The coins fly once the doubled money is paid, after the ad closed: an ad closed early pays
// nothing, and no coins pretend it did.
void OfflineIncomePanel::DoubleIt() {
    // The callback captures nothing and reaches only shared instances, so it does not need this
    // panel to outlive the ad.
    OfflineIncome::Instance().Take(true, [] {
        TopBarPaymentAnimation::Launch(CurrencyType::Money, true, false);
        TopBar::Instance().PulseMoney();
    });
}

void OfflineIncomePanel::OnEnable() {
    OfflineIncome::offered.Subscribe(EventListener<const std::string&, const std::string&, bool>::Of(
        this, &OfflineIncomePanel::ShowPanel));
}

void OfflineIncomePanel::OnDisable() {
    OfflineIncome::offered.Unsubscribe(EventListener<const std::string&, const std::string&, bool>::Of(
        this, &OfflineIncomePanel::ShowPanel));
}

}  // namespace game
