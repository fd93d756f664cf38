#include "game/ui/crystals_panel.h"

#include <stdexcept>
#include <string>

#include "engine/core/object.h"
#include "engine/locale/language.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boosts/crystals.h"
#include "game/foundation/currency_type.h"
#include "game/foundation/displayed_amount.h"
#include "game/foundation/displayed_left_time.h"
#include "game/foundation/sprites.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/persistence/save_game.h"
#include "game/services/ads.h"
#include "game/services/events_manager_methods.h"
#include "game/services/sounds.h"
#include "game/ui/crystals_panel_ui.h"
#include "game/ui/panel_manager.h"
#include "game/ui/pay_button.h"
#include "game/ui/top_bar.h"
#include "game/ui/top_bar_payment_animation.h"
#include "game/ui/tutorial.h"

namespace game {

namespace {
const std::string CLAIM_TEXT = engine::Msg("Claim");
}  // namespace

bool CrystalsPanel::IsOpen() {
    return PanelManager::Instance().IsPanelVisible(Panel::Crystals);
}

void CrystalsPanel::Start() {
    PanelManager& manager = PanelManager::Instance();
    manager.SetBottomButton(Panel::Crystals, bottomButton.Get());
    manager.SetBottomPanelToggle(Panel::Crystals, [panel = engine::Ref<CrystalsPanel>(this)] {
        if (panel) panel->ShowOrClosePanel(false);
    });
}

void CrystalsPanel::ShowOrClosePanel(bool plusButton) {
    PanelManager& manager = PanelManager::Instance();
    const PanelCallback fill = [panel = engine::Ref<CrystalsPanel>(this)](engine::Object& content) {
        if (panel) panel->FillContent(content);
    };
    // The free crystals' second hand points into this panel and goes with it, however it closes.
    manager.ShowOrCloseBottomPanel(Panel::Crystals, true, fill, object(), fill, [] {
        Tutorial::Instance().TryToHide(TutorialStepName::FreeCrystalsPart2);
    });
    // Opening or closing, the pulse stops; only a wait that ends starts it again.
    TopBar::Instance().StartOrStopGetFreeCrystalsAnimation(false);
    Tutorial::Instance().TryToHide(TutorialStepName::FreeCrystalsPart1);
    Tutorial::Instance().TryToShowFreeCrystalsPart2();
    if (manager.IsPanelVisible(Panel::Crystals)) EventsManagerMethods::OnCrystalsPanelWasShown(plusButton);
}

void CrystalsPanel::FillContent(engine::Object& panel) {
    auto* ui = panel.GetComponent<CrystalsPanelUI>();
    if (!ui) throw std::logic_error("The crystals panel's content has no CrystalsPanelUI.");
    // Each content gets its handlers once; a refresh only rewrites the rows.
    if (crystalsPanelUI.Get() != ui) {
        crystalsPanelUI = ui;
        if (ui->income3Hours) ui->income3Hours->onClick.AddListener(this, &CrystalsPanel::BuyIncome);
        if (ui->freeCrystals) ui->freeCrystals->onClick.AddListener(this, &CrystalsPanel::ClaimFreeCrystals);
        // The button's AdButton keeps it pressable exactly while an ad can be watched.
        if (ui->freeCrystalsAd) ui->freeCrystalsAd->onClick.AddListener(this, &CrystalsPanel::WatchAd);
    }
    FillIncome(*ui);
    FillFreeCrystals(*ui);
}

void CrystalsPanel::FillIncome(CrystalsPanelUI& ui) {
    _incomeOnSale = TunnelsManager::Instance().WasAnyWorkerHired();
    if (!_incomeOnSale) {
        _income3Hours = BigInteger();
        if (ui.income3HoursReward) ui.income3HoursReward->text = "\n 0 " + Sprites::moneySprite;
        if (ui.income3Hours) ui.income3Hours->SetInteractable(false);
        return;
    }
    _income3Hours = Crystals::GetIncome(INCOME_HOURS);
    if (ui.income3Hours) {
        PayButton* pay = ui.income3Hours->object().GetComponent<PayButton>();
        if (!pay) throw std::logic_error("The crystals panel's income button has no PayButton.");
        pay->SetTypeAndPrice(CurrencyType::Crystals, income3HoursPrice);
    }
    if (ui.income3HoursReward) {
        ui.income3HoursReward->text = DisplayedAmount::Get(_income3Hours) + " " + Sprites::moneySprite;
    }
    if (ui.income3HoursPrice) {
        ui.income3HoursPrice->text = DisplayedAmount::Get(income3HoursPrice) + " " + Sprites::crystalsSprite;
    }
}

void CrystalsPanel::FillFreeCrystals(CrystalsPanelUI& ui) {
    if (!Crystals::Instance().CanClaimFreeCrystals()) {
        StartOnCantClaimFreeCrystals();
        return;
    }
    if (_countdown) StopRoutine(_countdown);
    _countdown = {};
    if (ui.freeCrystalsAd) ui.freeCrystalsAd->object().SetActive(false);
    if (ui.freeCrystals) ui.freeCrystals->SetInteractable(true);
    if (ui.freeCrystalsRewardAndWaitTime) ui.freeCrystalsRewardAndWaitTime->text = CLAIM_TEXT;
}

void CrystalsPanel::BuyIncome() {
    // The button is pressable only while this holds; a tap still on its way may not be.
    if (!IsOpen() || !_incomeOnSale || !Player::HasEnoughCrystals(income3HoursPrice)) return;
    // The amount of the last filling: buying again before the next one pays the same.
    Player::AddMoney(_income3Hours);
    Player::SubtractCrystals(income3HoursPrice);
    Sounds::Purchase();
    TopBarPaymentAnimation::Launch(CurrencyType::Money, false, false);
    TopBar::Instance().PulseMoney();
    EventsManagerMethods::OnIncomeWasBought(INCOME_HOURS, income3HoursPrice);
}

void CrystalsPanel::ClaimFreeCrystals() {
    // Two taps in one frame claim once: the first starts the wait.
    if (!IsOpen() || !Crystals::Instance().CanClaimFreeCrystals()) return;
    Crystals::Instance().GetFreeCrystals(freeCrystals);
    TopBarPaymentAnimation::Launch(CurrencyType::Crystals, false, true);
    TopBar::Instance().PulseCrystals();
}

void CrystalsPanel::WatchAd() {
    if (!IsOpen()) return;
    // The reward does not depend on the panel: the player watched the ad, whatever happens to it.
    Ads::Instance().ShowAd(&CrystalsPanel::AdReward, true);
}

void CrystalsPanel::AdReward() {
    Player::AddCrystals(freeCrystals);
    // An ad watched is paid once and kept: flushed now, before anything can end the game.
    SaveGame::ForceInstantCommit();
    TopBar::Instance().PulseCrystals();
    EventsManagerMethods::OnAdWasSeen(Ad::Crystals);
    TopBarPaymentAnimation::Launch(CurrencyType::Crystals, true, true);
}

void CrystalsPanel::StartOnCantClaimFreeCrystals() {
    // One countdown at a time: a refresh during the wait replaces the one running.
    if (_countdown) StopRoutine(_countdown);
    _countdown = StartRoutine(OnCantClaimFreeCrystals());
}

engine::Routine CrystalsPanel::OnCantClaimFreeCrystals() {
    if (CrystalsPanelUI* ui = crystalsPanelUI.Get()) {
        if (ui->freeCrystals) ui->freeCrystals->SetInteractable(false);
        if (ui->freeCrystalsAd) ui->freeCrystalsAd->object().SetActive(true);
    }
    Crystals& crystals = Crystals::Instance();
    double timeLeft = crystals.GetTimeLeftToClaimFreeCrystals();
    while (true) {
        CrystalsPanelUI* ui = crystalsPanelUI.Get();
        if (!IsOpen() || !ui) co_return;
        // The test reads the time of the step before, so the last text shown reads "0s".
        if (timeLeft < 0) {
            _countdown = {};
            // Refilled, the row offers the claim.
            PanelManager::Instance().TryToRefreshPanel(Panel::Crystals);
            co_return;
        }
        timeLeft = crystals.GetTimeLeftToClaimFreeCrystals();
        if (ui->freeCrystalsRewardAndWaitTime) {
            ui->freeCrystalsRewardAndWaitTime->text = engine::Tr(
                "Wait time:\n{time}", {{"time", DisplayedLeftTime::WithoutSquareBracketsAndWithoutZeros(
                                                    static_cast<float>(timeLeft), true)}});
        }
        co_await WaitForSecondsPool::Get(updateFrequency, true);
    }
}

void CrystalsPanel::OnEnable() {
    Crystals::freeCrystalsPaid.Subscribe(Listener::Of(this, &CrystalsPanel::StartOnCantClaimFreeCrystals));
}

void CrystalsPanel::OnDisable() {
    Crystals::freeCrystalsPaid.Unsubscribe(Listener::Of(this, &CrystalsPanel::StartOnCantClaimFreeCrystals));
}

}  // namespace game
