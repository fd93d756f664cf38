#include "game/boosts/power_ups.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/locale/language.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boosts/block.h"
#include "game/boosts/power_up.h"
#include "game/boosts/power_up_bar.h"
#include "game/boosts/power_up_ui.h"
#include "game/foundation/panels_on_screen.h"
#include "game/foundation/random_functions.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/mine/income_rate.h"
#include "game/mine/tunnel.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/persistence/save_game.h"
#include "game/persistence/save_key_name.h"

namespace game {

void PowerUps::OnStart() {
    _data = &Player::powerUpsData();
    // A kind the game does not know is refused as the record is read; what is left to check is
    // a time that play cannot have stored. Either way no boost runs and the waiting starts.
    if (const auto damage = PowerUpRules::FindDamage(*_data, GetLongestRun())) {
        SaveGame::ReportDamagedEntry(SaveKeyName::POWER_UPS, *damage);
        *_data = PowerUpsData();
        Player::SavePowerUps(*_data);
    }
    if (WasAnyPowerUpOn()) {
        ContinueWorkOfPowerUp(_data->timeLeft, *_data->lastType);
    } else {
        StartWaitAndShowPowerUp();
    }
    StartRoutine(CheckIfPowerUpIsNotDisplayedForTooLong());
    if (showPowerUpAfter) StartRoutine(ShowPowerUpAfter(*showPowerUpAfter));
}

PowerUp* PowerUps::Find(PowerUpType type) const {
    // The first component of the kind wins. Null means the scene has none: GetMultiplier then
    // falls back to 1, while ContinueWorkOfPowerUp throws.
    for (const engine::Ref<PowerUp>& powerUp : powerUps) {
        if (powerUp && powerUp->type == type) return powerUp.Get();
    }
    return nullptr;
}

int32_t PowerUps::GetMultiplier(PowerUpType type) const {
    const PowerUp* powerUp = Find(type);
    return powerUp ? powerUp->GetMultiplier() : 1;
}

double PowerUps::GetLongestRun() const {
    // With no timed kind this stays 0, and FindDamage then refuses any positive stored time.
    double longest = 0;
    for (const engine::Ref<PowerUp>& powerUp : powerUps) {
        // Super blocks are left out because their amounts count blocks, not seconds.
        if (!powerUp || powerUp->type == PowerUpType::SuperBlocks) continue;
        longest = std::max({longest, static_cast<double>(powerUp->amount),
                            static_cast<double>(powerUp->amountAfterWatchingAd)});
    }
    return longest;
}

bool PowerUps::WasAnyPowerUpOn() const {
    return _data && _data->timeLeft > 0;
}

bool PowerUps::CanShowPowerUp() const {
    return !_instantiatedPowerUp && !IsAnyPowerUpOn() && !PanelsOnScreen::IsVisible(Panel::PowerUp);
}

bool PowerUps::AffectsProfitRate(PowerUpType type) {
    return type == PowerUpType::HelperStronger || type == PowerUpType::MoreMoney;
}

void PowerUps::StartWaitAndShowPowerUp() {
    StartRoutine(WaitAndShowPowerUp());
}

engine::Routine PowerUps::WaitAndShowPowerUp() {
    ++_waitAndShowPowerUpRoutines;
    const int32_t seconds = RandomFunctions::Between(minWaitTime, maxWaitTime);
    co_await WaitForSecondsPool::Get(static_cast<float>(seconds), true);
    if (--_waitAndShowPowerUpRoutines == 0) TryToShowPowerUp();
}

void PowerUps::TryToShowPowerUp() {
    if (!CanShowPowerUp()) return;
    std::vector<PowerUp*> kinds;
    for (const engine::Ref<PowerUp>& powerUp : powerUps) {
        if (powerUp && (!offeredKind || powerUp->type == *offeredKind)) kinds.push_back(powerUp.Get());
    }
    const std::vector<PowerUp*> picked = RandomFunctions::GetRandomElements(kinds, 1);
    if (picked.empty()) {
        engine::Log::Error("No power-up can be offered: the scene set none of that kind.");
        return;
    }
    PowerUp& powerUp = *picked.front();
    Block* block = TunnelsManager::Instance().GetRandomBlock(false);
    if (!block) {
        StartWaitAndShowPowerUp();
        return;
    }
    engine::Object* offer = engine::Resources::Instantiate(POWER_UP_RESOURCE, block->object().parent());
    offer->transform().SetLocalPosition(block->transform().localPosition() +
                                        offer->transform().localPosition());
    _instantiatedPowerUp = offer;
    if (auto* ui = offer->GetComponent<PowerUpUI>()) {
        if (ui->name) ui->name->text = powerUp.GetName();
        if (ui->use) {
            ui->use->onClick.AddListener(
                [self = engine::Ref<PowerUps>(this), kind = engine::Ref<PowerUp>(&powerUp)] {
                    if (self && kind) self->OnPowerUpTapped(*kind);
                });
        }
    }
    _powerUpWasShown = Player::DateTimeUtcNow();
    if (block->tunnel()) block->tunnel()->ShowButtonsWhileInView();
    const int32_t tunnel = block->tunnel() ? block->tunnel()->GetTunnelNumber() : 0;
    engine::Log::Info("A power-up is on offer in tunnel " + std::to_string(tunnel) + ": " +
                      powerUp.GetName() + ".");
}

void PowerUps::OnPowerUpTapped(PowerUp& powerUp) {
    if (PanelsOnScreen::IsVisible(Panel::PowerUp)) return;
    if (_instantiatedPowerUp) engine::Object::Destroy(_instantiatedPowerUp.Get());
    _instantiatedPowerUp = {};
    offerTaken.Invoke(powerUp);
}

void PowerUps::ShowTimeLeftContainer(const PowerUp* powerUp) {
    _running = powerUp != nullptr;
    if (bar) bar->Show(_running, powerUp ? powerUp->picture : nullptr);
}

engine::Routine PowerUps::UpdateTimeLeft(engine::Ref<PowerUp> powerUp) {
    const PowerUpType type = powerUp->type;
    const std::string name = powerUp->GetName();
    ShowTimeLeftContainer(powerUp.Get());
    while (powerUp->endDate >= Player::DateTimeUtcNow()) {
        powerUp->KeepEndWithinRun();
        const double left = (powerUp->endDate - Player::DateTimeUtcNow()).TotalSeconds();
        if (bar) bar->ShowTimeLeft(name, static_cast<float>(left));
        co_await WaitForSecondsPool::Get(updateFrequency, true);
    }
    ShowTimeLeftContainer(nullptr);
    StartWaitAndShowPowerUp();
    OnStartOrFinish(type);
    SetData(std::nullopt, powerUp->endDate);
}

void PowerUps::OnStartOrFinish(PowerUpType type) {
    if (AffectsProfitRate(type)) IncomeRate::changed.Invoke();
    if (AffectsProfitRate(type) || type == PowerUpType::ExpEvent) {
        TunnelsManager::Instance().UpdateIncomeForAllTunnelsWithWorker();
    }
}

void PowerUps::SetData(std::optional<PowerUpType> type, DateTime endDate) {
    if (!_data) return;
    _data->lastType = type;
    // Seconds are stored instead of the date, so time away does not use up the run: paused with 20
    // s left and started again an hour later, it still has 20 s.
    _data->timeLeft = (endDate - Player::DateTimeUtcNow()).TotalSeconds();
    Player::SavePowerUps(*_data);
}

void PowerUps::ContinueWorkOfPowerUp(double timeLeft, PowerUpType type) {
    PowerUp* powerUp = Find(type);
    if (!powerUp) {
        throw std::logic_error("The power-ups have no " + std::string(PowerUpTypeName(type)) + " to run on.");
    }
    // Run is used here because Take would grant the kind's full amount again.
    powerUp->Run(timeLeft);
    // The tunnels' incomes were worked out before this start, without the boost.
    OnStartOrFinish(type);
}

engine::Routine PowerUps::CheckIfPowerUpIsNotDisplayedForTooLong() {
    while (true) {
        co_await WaitForSecondsPool::Get(updateFrequency, true);
        if (_powerUpWasShown == DateTime::MIN_VALUE) continue;
        const double shownFor = (Player::DateTimeUtcNow() - _powerUpWasShown).TotalSeconds();
        if (shownFor < maxTimeOfShowingPowerUp || PanelsOnScreen::IsVisible(Panel::PowerUp)) continue;
        if (_instantiatedPowerUp) engine::Object::Destroy(_instantiatedPowerUp.Get());
        _instantiatedPowerUp = {};
        if (_waitAndShowPowerUpRoutines == 0) StartWaitAndShowPowerUp();
    }
}

engine::Routine PowerUps::ShowPowerUpAfter(float seconds) {
    co_await WaitForSecondsPool::Get(seconds, true);
    // Goes around the wait counter, so pending waits do not hold this offer back; the checks in
    // CanShowPowerUp still apply.
    TryToShowPowerUp();
}

}  // namespace game
