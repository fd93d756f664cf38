/*
 * Grants a level-up reward, together with one level, by one of two routes. FillContent fixes the
 * reward and reopens the claim each time the panel is filled; Take then pays at once, while
 * DoubleIt goes through an ad, AdCallback and a routine. Both routes meet at ClaimReward, whose
 * flag lets whichever arrives first pay and turns the other away.
 */
#include "game/ui/level_panel.h"

#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boosts/experience.h"
#include "game/foundation/displayed_amount.h"
#include "game/foundation/sprites.h"
#include "game/persistence/player.h"
#include "game/persistence/save_game.h"
#include "game/services/ads.h"
#include "game/services/events_manager_methods.h"
#include "game/ui/level_panel_ui.h"
#include "game/ui/panel_manager.h"
#include "game/ui/top_bar.h"
#include "game/ui/top_bar_payment_animation.h"
#include "game/ui/tutorial.h"

namespace game {

void LevelPanel::ShowPanel() {
    PanelManager::Instance().ShowPanel({
        .container = &object(),
        .backgroundType = Background::Medium,
        .panelType = Panel::Level,
        .showAnimation = true,
        .direction = Direction::Right,
        .panelContent = [this](engine::Object& panel) { FillContent(panel); },
    });
    Tutorial::Instance().TryToHide(TutorialStepName::LevelUp);
}

void LevelPanel::FillContent(engine::Object& panel) {
    auto* ui = panel.GetComponent<LevelPanelUI>();
    if (!ui) throw std::logic_error("The level panel's content has no LevelPanelUI.");
    // Read once per filling, so both buttons pay by the figure on screen even if the computed
    // reward changes meanwhile.
    _reward = Experience::Instance().GetReward();
    _rewardClaimed = false;
    // The level itself rises only when the reward is claimed: a player at level 4 reads 5 here.
    if (ui->level) ui->level->text = std::to_string(Player::level() + 1);
    if (ui->reward) ui->reward->text = DisplayedAmount::Get(_reward) + " " + Sprites::moneySprite;
    if (ui->take) ui->take->onClick.AddListener(this, &LevelPanel::Take);
    // The button's AdButton keeps it pressable exactly while an ad can be watched.
    if (ui->doubleIt) ui->doubleIt->onClick.AddListener(this, &LevelPanel::DoubleIt);
}

// Tests and sets the flag in one step. It starts out true, so nothing is paid before the first
// filling.
bool LevelPanel::ClaimReward() {
    if (_rewardClaimed) return false;
    _rewardClaimed = true;
    return true;
}

void LevelPanel::Take() {
    // Visibility is tested first because ClaimReward uses up the claim: a tap on a hidden panel
    // must leave it open.
    if (!PanelManager::Instance().IsPanelVisible(Panel::Level) || !ClaimReward()) return;
    Player::AddMoney(_reward);
    Experience::Instance().AddLevel();
    TopBarPaymentAnimation::Launch(CurrencyType::Money, false, false);
    TopBar::Instance().PulseMoney();
    PanelManager::Instance().TryToClosePanel(Panel::Level);
}

void LevelPanel::DoubleIt() {
    // The flag is only read here, not set, so an ad that ends without a reward leaves the plain
    // one to be taken.
    if (!PanelManager::Instance().IsPanelVisible(Panel::Level) || _rewardClaimed) return;
    Ads::Instance().ShowAd(
        [panel = engine::Ref<LevelPanel>(this)] {
            if (panel) panel->AdCallback();
        },
        true);
    // The coins wait for the ad to close and fly over the game.
    TopBarPaymentAnimation::Launch(CurrencyType::Money, true, false);
}

void LevelPanel::AdCallback() {
    StartRoutine(AdCallbackCo());
}

engine::Routine LevelPanel::AdCallbackCo() {
    co_await engine::NextFrame();
    // Visibility is not tested, unlike in Take: a watched ad pays even if the panel has closed, as
    // long as the claim is open. A reward of 100 pays 200.
    if (!ClaimReward()) co_return;
    Player::AddMoney(_reward * 2);
    Experience::Instance().AddLevel();
    // An ad watched is paid once and kept: flushed now, before anything can end the game.
    SaveGame::ForceInstantCommit();
    EventsManagerMethods::OnAdWasSeen(Ad::Level);
    TopBar::Instance().PulseMoney();
    PanelManager::Instance().TryToClosePanel(Panel::Level);
}

}  // namespace game
