#include "game/mine/tunnel.h"

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/boosts/block.h"
#include "game/foundation/big_integer.h"
#include "game/foundation/random_functions.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/mine/camera_settings.h"
#include "game/mine/income.h"
#include "game/mine/tunnel_simulation.h"
#include "game/mine/tunnel_view.h"
#include "game/mine/tunnels_manager.h"
#include "game/mine/worker.h"
#include "game/mine/worker_upgrade_data.h"
#include "game/persistence/player.h"
#include "game/persistence/save_game.h"
#include "game/persistence/tutorial_steps.h"
#include "game/services/ads.h"
#include "game/services/events_manager_methods.h"
#include "game/services/sounds.h"
#include "game/services/test_switches.h"

namespace game {

// Lays the copies out in a row from the template's own place: copy i stands i steps of
// blockDistance away, so with the default 0.600582 the eighth is 7 steps, about 4.204, to the
// right of the first.
void Tunnel::InstantiateBlocksInTunnel(engine::Object* container, int32_t /*tunnelNumber*/) {
    if (!blockTemplate) return;
    const engine::Vector3 first = blockTemplate->transform().localPosition();
    blocks.clear();
    for (int32_t i = 0; i < blocksInTunnel; ++i) {
        engine::Object* copy = engine::Object::Instantiate(*blockTemplate, container);
        copy->SetName("Block " + std::to_string(i + 1));
        // The template is switched off at the end of this method, so after an earlier call its
        // copies could start inactive.
        copy->SetActive(true);
        copy->transform().SetLocalPosition(first + blockDistance * static_cast<float>(i));
        auto* holder = copy->GetComponent<BlockContainer>();
        Block* block = holder ? holder->block.Get() : nullptr;
        if (!block) continue;
        // Blocks are numbered from 1, the numbering CanEnableBlock compares with the drill's step.
        block->SetTunnelAndNumber(this, i + 1);
        block->OnShown();
        blocks.emplace_back(block);
    }
    blockTemplate->SetActive(false);
}

void Tunnel::UpdateWorkerButton(bool wasWorkerHired, const BigInteger& priceForHiring) {
    engine::Button* button = view->workerButton.Get();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (!wasWorkerHired) {
        view->ShowHireButton(priceForHiring);
        button->onClick.AddListener([this, priceForHiring] { EmployWorker(priceForHiring); });
        return;
    }
    view->ShowUpgradeButton();
    button->onClick.AddListener(this, &Tunnel::ShowWorkerPanel);
}

void Tunnel::ShowWorkerPanel() {
    const int32_t tunnelNumber = GetTunnelNumber();
    if (!WasWorkerHired()) return;
    workerPanelAsked.Invoke(showWorkerPanelAnimation, tunnelNumber, GetSpeedWorkerUpradeData(tunnelNumber),
                            GetPowerWorkerUpgradeData(tunnelNumber));
}

// A missing record or drill reads as level 0. The purchase gets no price, so BuyWorkerUpgrade
// works it out from the speed level held at the click.
WorkerUpgradeData Tunnel::GetSpeedWorkerUpradeData(int32_t tunnelNumber) {
    const TunnelData* record = TunnelsManager::Instance().GetRecord(tunnelNumber);
    const int32_t level = record && record->worker ? record->worker->speedLevel : 0;
    return {WorkerStatistics::IsUpgradeAtMaxLevel(level),
            WorkerStatistics::GetUpgradePrice(WorkerUpgradeType::Speed, level, tunnelNumber),
            GetTunnelPassageTime(level),
            WorkerStatistics::GetStartTunnelPassageTime() * WorkerStatistics::upgradeMultiplier,
            [tunnelNumber] { BuyWorkerUpgrade(tunnelNumber, WorkerUpgradeType::Speed, std::nullopt); }};
}

WorkerUpgradeData Tunnel::GetPowerWorkerUpgradeData(int32_t tunnelNumber) {
    const TunnelData* record = TunnelsManager::Instance().GetRecord(tunnelNumber);
    const int32_t level = record && record->worker ? record->worker->powerLevel : 0;
    // One value serves both the row and its purchase, so the player pays the amount displayed.
    // RefreshWorkerPanel builds a new row with the next level's price after each purchase.
    const BigInteger price = WorkerStatistics::GetUpgradePrice(WorkerUpgradeType::Power, level, tunnelNumber);
    const float workTime = GetTunnelWorkTime(tunnelNumber);
    return {WorkerStatistics::IsUpgradeAtMaxLevel(level), price,
            workTime * WorkerStatistics::GetUpgradeMultiplier(level),
            workTime * WorkerStatistics::upgradeMultiplier,
            [tunnelNumber, price] { BuyWorkerUpgrade(tunnelNumber, WorkerUpgradeType::Power, price); }};
}

void Tunnel::BuyWorkerUpgrade(int32_t tunnelNumber, WorkerUpgradeType upgradeType,
                              const std::optional<BigInteger>& price) {
    TunnelsManager& manager = TunnelsManager::Instance();
    const TunnelData* record = manager.GetRecord(tunnelNumber);
    if (!record || !record->worker) return;
    const int32_t level =
        upgradeType == WorkerUpgradeType::Speed ? record->worker->speedLevel : record->worker->powerLevel;
    // A row left on screen after its drill reached the top level some other way (the test
    // operation upgrades without a refresh) sells nothing: a level past the top is a damaged save.
    if (WorkerStatistics::IsUpgradeAtMaxLevel(level)) {
        RefreshWorkerPanel(tunnelNumber);
        return;
    }
    Player::SubtractMoney(price ? *price
                                : WorkerStatistics::GetUpgradePrice(upgradeType, level, tunnelNumber));
    Sounds::Purchase();
    manager.AddUpgradeLevelToWorker(upgradeType, tunnelNumber);
    RefreshWorkerPanel(tunnelNumber);
    Worker::OnWorkerDataWasChanged();
    TutorialSteps::done.Invoke(TutorialStepName::UpgradeOfWorkerPart2);
}

void Tunnel::RefreshWorkerPanel(int32_t tunnelNumber) {
    const std::vector<engine::Ref<Tunnel>>& tunnels = TunnelsManager::Instance().tunnels;
    if (tunnelNumber >= 1 && tunnelNumber <= static_cast<int32_t>(tunnels.size())) {
        if (Tunnel* tunnel = tunnels[static_cast<size_t>(tunnelNumber - 1)].Get())
            tunnel->UpdateWorkerButton(true, BigInteger());
    }
    workerRowsChanged.Invoke(GetPowerWorkerUpgradeData(tunnelNumber), GetSpeedWorkerUpradeData(tunnelNumber));
}

void Tunnel::EmployWorker(const BigInteger& priceForHiring) {
    TunnelData* record = _tunnelData.Get();
    if (!record) return;
    view->RemoveHirePrice();
    const int32_t tunnelNumber = record->number;
    EmployWorker(*record);
    Worker::OnWorkerDataWasChanged();
    Player::SubtractMoney(priceForHiring);
    Sounds::Purchase();
    if (worker)
        TunnelView::MarkHire(worker->object(),
                             Worker::startStepTime * GetWorkerMultipler(WorkerUpgradeType::Speed));
    view->TryToEnableInteractabilityOfWorkerButton();
    TutorialSteps::done.Invoke(TutorialStepName::EmployingWorker);
    EventsManagerMethods::OnWorkerWasHired(tunnelNumber, priceForHiring);
}

void Tunnel::EmployWorker(TunnelData& tunnelData) {
    tunnelData.worker = WorkerData{};
    TunnelsManager::Instance().OnWorkerHired(tunnelData);
    UpdateWorkerButton(true, BigInteger());
    UpdateWorker();
    // Hired while out of view (the test switches hire in every open tunnel): it has no drill to
    // walk and earns through its simulation from now on.
    TunnelSimulation* offScreen = simulation();
    if (!view->unlockedContainer && offScreen && !offScreen->work) offScreen->StartWork(tunnelData);
}

void Tunnel::UpgradeWorkerToMaxLevel() {
    const TunnelData* record = _tunnelData.Get();
    if (!record || !record->worker) return;
    TunnelsManager& manager = TunnelsManager::Instance();
    const int32_t tunnelNumber = record->number;
    while (record->worker->speedLevel < WorkerStatistics::MAX_UPGRADE_LEVEL)
        manager.AddUpgradeLevelToWorker(WorkerUpgradeType::Speed, tunnelNumber);
    while (record->worker->powerLevel < WorkerStatistics::MAX_UPGRADE_LEVEL)
        manager.AddUpgradeLevelToWorker(WorkerUpgradeType::Power, tunnelNumber);
}

// Hides the drill again when the record has none, so it can be called on any change of the record.
void Tunnel::UpdateWorker() {
    if (workerContainer) workerContainer->SetActive(WasWorkerHired());
    if (WasWorkerHired() && worker) worker->StartMoving(*this);
}

// Shows the drill without asking whether one was hired; that is for the caller to know.
void Tunnel::TryToMoveWorkerImmediately() {
    if (workerContainer) workerContainer->SetActive(true);
    if (worker) worker->TryToMoveImmediately(*this);
}

void Tunnel::TryToDestroyBlocksWithoutGain() {
    if (worker && worker->step() > 1) {
        for (Block* block : {worker->GetLastBlock(), worker->GetBlock()}) {
            if (block) block->DestroyBlock(false, false);
        }
    }
    const int32_t broken = RandomFunctions::Between(0, 3);
    for (Block* block : TunnelsManager::Instance().GetRandomBlocks(broken, GetTunnelNumber()))
        block->DestroyBlock(true, false);
}

bool Tunnel::CanEnableBlock(int32_t blockNumber) const {
    if (!WasWorkerHired() || !worker) return true;
    const int32_t step = worker->step();
    // At step 5 this holds for blocks 5, 4 and 3; blocks 2 and 6 are free to return if the
    // conditions below allow it.
    const bool covered = step == blockNumber || step == blockNumber + 1 || step == blockNumber + 2;
    return !covered && !worker->isMoving() && step < Worker::LAST_STEP - 1;
}

TunnelSimulation* Tunnel::simulation() const {
    return object().GetComponent<TunnelSimulation>();
}

TunnelWithWorker Tunnel::GetTunnelData() const {
    return _tunnelData.Get()->GetTunnelWithWorker(WorkTimeAffectedBySpeed());
}

void Tunnel::StartUnlockingCountdown(const TunnelData& tunnelData) {
    // Two countdowns on one tunnel would both write the time and both report the opening.
    if (_unlocking) StopRoutine(_unlocking);
    _unlocking = StartRoutine(UpdateUnlockingInProgressContainer(tunnelData));
}

void Tunnel::WatchAdToSkipWaiting() {
    // Copied now because the ad ends later: the callback does not touch this object, which may
    // have been rebuilt by then.
    const int32_t tunnelNumber = _unlockingNumber;
    Ads::Instance().ShowAd(
        [tunnelNumber] {
            TunnelsManager& manager = TunnelsManager::Instance();
            TunnelData* record = manager.GetRecord(tunnelNumber);
            if (!record) return;
            // The countdown looks at this flag after each wait. If the tunnel opened during the
            // ad, the flag is all that changes.
            record->adWasWatched = true;
            // The stored start moves back by the whole unlocking time and a second, so the wait
            // is over in the store too: a game ended before the countdown's next step opens the
            // tunnel at its next start. Kept at once, as every ad watched is.
            if (record->state == TunnelState::UnlockingInProgress) {
                // With a wait of 60 seconds the start becomes 61 seconds ago, so the time left
                // comes out as -1, already below the countdown's limit of 0.
                record->unlockingStartedAt = Player::DateTimeUtcNow().AddSeconds(
                    -(static_cast<double>(record->unlockingTimeInSeconds) + 1));
            }
            manager.Save();
            SaveGame::ForceInstantCommit();
            EventsManagerMethods::OnAdWasSeen(Ad::Tunnel);
        },
        true);
}

engine::Routine Tunnel::UpdateUnlockingInProgressContainer(const TunnelData& tunnelData) {
    const int32_t tunnelNumber = tunnelData.number;
    _unlockingNumber = tunnelNumber;
    co_await engine::NextFrame();
    // The button's AdButton keeps it pressable exactly while an ad can be watched.
    view->ShowWatchAd(tunnelNumber >= tunnelNumberWhenPlayerCanSkipWaitingByWatchingAd);
    TunnelsManager& manager = TunnelsManager::Instance();
    // A clock set back behind the start would lengthen the wait past the tunnel's unlocking
    // time: the start moves to now instead, so the wait is at most that long and keeps running.
    auto timeLeft = [&manager, tunnelNumber]() -> double {
        TunnelData* record = manager.GetRecord(tunnelNumber);
        if (!record) return -1;
        const DateTime now = Player::DateTimeUtcNow();
        if (record->unlockingStartedAt > now) {
            record->unlockingStartedAt = now;
            manager.Save();
        }
        return (record->unlockingStartedAt.AddSeconds(record->unlockingTimeInSeconds) - now).TotalSeconds();
    };
    auto stillUnlocking = [&manager, tunnelNumber] {
        const TunnelData* record = manager.GetRecord(tunnelNumber);
        return record && record->state == TunnelState::UnlockingInProgress;
    };
    double left = timeLeft();
    while (left >= 0 && stillUnlocking() && !manager.GetRecord(tunnelNumber)->adWasWatched) {
        left = timeLeft();
        view->ShowTimeLeft(static_cast<float>(left));
        co_await WaitForSecondsPool::Get(unlockingInProgressContainerUpdateFrequency, true);
    }
    // Opened meanwhile some other way (the test switches): nothing is left to do.
    if (!stillUnlocking()) co_return;
    manager.GetRecord(tunnelNumber)->state = TunnelState::Unlocked;
    manager.OnUnlockingCompleted();
}

void Tunnel::UpdateMoneyAndCrystalsButtonsInLockedContainer(const TunnelData& tunnelData) {
    const int32_t tunnelNumber = tunnelData.number;
    if (engine::Button* buyMoney = view->buyMoney.Get()) {
        buyMoney->onClick.RemoveAllListeners();
        buyMoney->onClick.AddListener([this, tunnelNumber] { UnlockTunnelWithMoney(tunnelNumber); });
    }
    if (engine::Button* buyCrystals = view->buyCrystals.Get()) {
        buyCrystals->onClick.RemoveAllListeners();
        buyCrystals->onClick.AddListener([this, tunnelNumber] { UnlockTunnelWithCrystals(tunnelNumber); });
    }
}

void Tunnel::UnlockTunnelWithMoney(int32_t tunnelNumber) {
    TunnelsManager& manager = TunnelsManager::Instance();
    TunnelData* record = manager.GetRecord(tunnelNumber);
    if (!record) return;
    const BigInteger price = record->moneyPrice;
    Player::SubtractMoney(price);
    Sounds::Purchase();
    record->state = TunnelState::UnlockingInProgress;
    record->unlockingStartedAt = Player::DateTimeUtcNow();
    manager.OnUnlockingStarted();
    EventsManagerMethods::OnTunnelWasUnlocked(CurrencyType::Money, price);
    TutorialSteps::done.Invoke(TutorialStepName::BuyingTunnel);
}

void Tunnel::UnlockTunnelWithCrystals(int32_t tunnelNumber) {
    TunnelsManager& manager = TunnelsManager::Instance();
    TunnelData* record = manager.GetRecord(tunnelNumber);
    if (!record) return;
    // The completed unlocking adds the next tunnel's record, which may move this one.
    const BigInteger price = record->crystalsPrice;
    Player::SubtractCrystals(price);
    Sounds::Purchase();
    record->state = TunnelState::Unlocked;
    manager.OnUnlockingCompleted();
    EventsManagerMethods::OnTunnelWasUnlocked(CurrencyType::Crystals, price);
    TutorialSteps::done.Invoke(TutorialStepName::BuyingTunnel);
}

float Tunnel::GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier(const TunnelData& tunnelData) {
    // A tunnel without a drill is reckoned with the levels of a new one.
    const WorkerData levels = tunnelData.worker.value_or(WorkerData{});
    return GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier(tunnelData.number, levels.powerLevel,
                                                               levels.speedLevel, WorkTimeAffectedBySpeed());
}

bool Tunnel::WorkTimeAffectedBySpeed() {
    return TestSwitches::ShouldWorkTimeBeAffectedBySpeed();
}

float Tunnel::GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier() const {
    const TunnelData* record = _tunnelData.Get();
    return record ? GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier(*record) : 0.0f;
}

float Tunnel::GetWorkerMultipler(WorkerUpgradeType upgradeType) const {
    const TunnelData* record = _tunnelData.Get();
    const WorkerData levels = record ? record->worker.value_or(WorkerData{}) : WorkerData{};
    return WorkerStatistics::GetUpgradeMultiplier(
        upgradeType == WorkerUpgradeType::Speed ? levels.speedLevel : levels.powerLevel);
}

bool Tunnel::IsTunnelVisibleOnScreen() const {
    const TunnelData* record = _tunnelData.Get();
    return record && CameraSettings::Instance().IsTunnelVisibleOnScreen(record->number, true);
}

void Tunnel::ShowButtonsWhileInView() {
    // Only an open tunnel holds its record; every tunnel has its place in the stack.
    const auto& stack = TunnelsManager::Instance().tunnels;
    // The place the manager gave it, looked for in the whole stack only if it is not there: every
    // tunnel does this at every move of the camera.
    auto place = stack.end();
    if (_placeInStack >= 1 && static_cast<size_t>(_placeInStack) <= stack.size() &&
        stack[static_cast<size_t>(_placeInStack) - 1].Get() == this) {
        place = stack.begin() + (_placeInStack - 1);
    } else {
        place = std::find_if(stack.begin(), stack.end(), [this](const auto& t) { return t.Get() == this; });
    }
    view->ShowButtons(place != stack.end() &&
                      CameraSettings::Instance().IsTunnelInView(static_cast<int>(place - stack.begin()) + 1));
}

void Tunnel::CheckIfTunnelBecameVisibleOrInvisibleOnScreen() {
    ShowButtonsWhileInView();
    const bool visible = IsTunnelVisibleOnScreen();
    if (visible && !wasTunnelVisible) {
        wasTunnelVisible = visible;
        TunnelsManager::Instance().TryToStopSimulation(this);
        return;
    }
    if (!visible && wasTunnelVisible) TunnelsManager::Instance().TryToStartSimulation(this);
    wasTunnelVisible = visible;
}

void Tunnel::Start() {
    CameraSettings::moved.Subscribe(
        Listener::Of(this, &Tunnel::CheckIfTunnelBecameVisibleOrInvisibleOnScreen));
    wasTunnelVisible = IsTunnelVisibleOnScreen();
    ShowButtonsWhileInView();
}

void Tunnel::OnDestroy() {
    CameraSettings::moved.Unsubscribe(
        Listener::Of(this, &Tunnel::CheckIfTunnelBecameVisibleOrInvisibleOnScreen));
}

void Tunnel::RemapReferences(const engine::CloneMap& map) {
    map.Remap(view);
    for (auto& block : blocks) map.Remap(block);
    map.Remap(blockTemplate);
    map.Remap(workerContainer);
    map.Remap(worker);
}

}  // namespace game
