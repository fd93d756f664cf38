#include "game/mine/tunnels_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "game/boosts/block.h"
#include "game/boosts/block_sprites.h"
#include "game/foundation/random_functions.h"
#include "game/mine/camera_settings.h"
#include "game/mine/columns_manager.h"
#include "game/mine/income.h"
#include "game/mine/tunnel.h"
#include "game/mine/tunnel_simulation.h"
#include "game/mine/tunnel_view.h"
#include "game/persistence/player.h"
#include "game/services/events_manager_methods.h"

namespace game {

void TunnelsManager::OnStart() {
    _data = &Player::tunnelsData();
    _estimateInputs.reset();
    _ratesBoosts.reset();
    _upgradedSinceRates.clear();
    std::vector<TunnelData>& records = _data->tunnels;
    if (records.empty()) {
        records.resize(minTunnels);
        records[0].state = TunnelState::Unlocked;
        for (size_t i = 1; i < records.size(); ++i) records[i].state = TunnelState::LockedOrTooLowLevel;
        Save();
    }
    // Room for the tunnels to come: without it the first one opened after the start moves every
    // record, megabytes in a deep mine.
    records.reserve(records.size() + records.size() / 4 + minTunnels);
    const std::vector<BigInteger> prices =
        GetMoneyPricesForStartingUnlocking(static_cast<int32_t>(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
        SetTunnelData(records[i], static_cast<int32_t>(i) + 1, prices[i]);
    CameraSettings::Instance().OnStart();
    InstantiateTunnels();
}

void TunnelsManager::SetTunnelData(TunnelData& tunnelData, int32_t tunnelNumber,
                                   const BigInteger& moneyPrice) {
    tunnelData.moneyPrice = moneyPrice;
    tunnelData.crystalsPrice = GetCrystalPriceForStartingUnlocking(tunnelNumber);
    tunnelData.unlockingTimeInSeconds = static_cast<float>(GetUnlockingTimeInSeconds(tunnelNumber));
    tunnelData.levelRequired = GetLevelRequired(tunnelNumber);
    tunnelData.number = tunnelNumber;
}

Tunnel* TunnelsManager::CreateTunnel(int32_t tunnelNumber, engine::Vector3 localPosition, bool stripped) {
    engine::Object* object =
        engine::Object::Instantiate(stripped ? StrippedTemplate() : *tunnelTemplate, &this->object());
    object->SetName("Tunnel " + std::to_string(tunnelNumber));
    object->transform().SetLocalPosition(localPosition);
    Tunnel* tunnel = object->GetComponent<Tunnel>();
    // Object i of the stack shows tunnel i + 1.
    tunnel->SetPlaceInStack(tunnelNumber);
    object->SetActive(true);
    return tunnel;
}

// A tunnel out of view has no content, so it is not worth copying any: its copies come from a
// copy of the template without children, made once.
engine::Object& TunnelsManager::StrippedTemplate() {
    // Made at the first request and kept as another child of the manager, so later tunnels out of
    // view copy an object that has no children.
    if (!_strippedTemplate) {
        _strippedTemplate = engine::Object::Instantiate(*tunnelTemplate, &object());
        _strippedTemplate->SetName(tunnelTemplate->name() + " without content");
        DestroyContent(*_strippedTemplate->GetComponent<Tunnel>());
    }
    return *_strippedTemplate;
}

void TunnelsManager::InstantiateTunnels() {
    if (!_data || !tunnelTemplate) return;
    const std::vector<TunnelData>& records = _data->tunnels;
    const engine::Vector3 origin = tunnelTemplate->transform().localPosition();
    CameraSettings& camera = CameraSettings::Instance();
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0 && records[i - 1].state != TunnelState::Unlocked) break;
        if (i < tunnels.size()) continue;
        const int32_t t = static_cast<int32_t>(i) + 1;
        TunnelData& record = _data->tunnels[i];
        // Out of the widened band a tunnel costs nothing: it comes without content and is rebuilt
        // when the view reaches it.
        const bool stripped =
            record.state == TunnelState::Unlocked && !camera.IsTunnelVisibleOnScreen(t, true);
        Tunnel* tunnel = CreateTunnel(t, origin + tunnelDistance * static_cast<float>(i), stripped);
        switch (record.state) {
            case TunnelState::UnlockingInProgress:
                UpdateUnlockingInProgressContainer(*tunnel, record);
                break;
            case TunnelState::LockedOrTooLowLevel:
                if (HasEnoughLevel(record.levelRequired)) {
                    UpdateLockedContainer(*tunnel, record);
                } else {
                    UpdateTooSmallLevelContainer(*tunnel, record);
                }
                break;
            case TunnelState::Unlocked:
                tunnel->SetTunnelData(TunnelRecordRef(*_data, t));
                if (stripped) {
                    if (record.WasWorkerHired()) tunnel->simulation()->StartWork(record);
                } else {
                    UpdateUnlockedContainer(*tunnel, record);
                }
                break;
        }
        tunnels.emplace_back(tunnel);
    }
    ColumnsManager::Instance().UpdateColumns(GetNumberOfTunnelsVisibleOnScreen());
}

void TunnelsManager::DestroyContent(Tunnel& tunnel) {
    // Works on a copy of the list, so the loop does not depend on the parent's own list while its
    // children are being destroyed.
    const std::vector<engine::Object*> children = tunnel.object().children();
    for (engine::Object* child : children) engine::Object::Destroy(child);
}

void TunnelsManager::UpdateUnlockedContainer(Tunnel& tunnel, TunnelData& tunnelData) {
    using Face = TunnelView::Face;
    TunnelView& view = *tunnel.view;
    view.SetTunnelNumberPosition(true);
    view.Show(Face::Unlocked);
    tunnel.SetTunnelData(TunnelRecordRef(*_data, tunnelData.number));
    if (view.unlockedContainer)
        tunnel.InstantiateBlocksInTunnel(view.unlockedContainer.Get(), tunnelData.number);
    view.SetNumber(tunnelData.number);
    view.UpdateNumberBackround(TunnelState::Unlocked);
    tunnel.UpdateWorkerButton(tunnelData.WasWorkerHired(),
                              WorkerStatistics::GetWorkerPrice(tunnelData.number));
    tunnel.UpdateWorker();
    view.DestroyFaces({Face::Unlocking, Face::Locked, Face::LevelGate});
}

void TunnelsManager::UpdateUnlockingInProgressContainer(Tunnel& tunnel, TunnelData& tunnelData) {
    using Face = TunnelView::Face;
    TunnelView& view = *tunnel.view;
    view.SetTunnelNumberPosition(false);
    view.Show(Face::Unlocking);
    tunnel.StartUnlockingCountdown(tunnelData);
    view.SetNumber(tunnelData.number);
    view.UpdateNumberBackround(TunnelState::UnlockingInProgress);
    view.DestroyFaces({Face::Locked, Face::LevelGate});
}

void TunnelsManager::UpdateLockedContainer(Tunnel& tunnel, const TunnelData& tunnelData) {
    using Face = TunnelView::Face;
    TunnelView& view = *tunnel.view;
    view.SetTunnelNumberPosition(false);
    view.Show(Face::Locked);
    tunnel.UpdateMoneyAndCrystalsButtonsInLockedContainer(tunnelData);
    view.SetMoneyAndCrystalsPriceInLockedContainer(tunnelData.moneyPrice, tunnelData.crystalsPrice);
    view.SetNumber(tunnelData.number);
    view.UpdateNumberBackround(TunnelState::LockedOrTooLowLevel);
    view.DestroyFaces({Face::LevelGate});
}

void TunnelsManager::UpdateTooSmallLevelContainer(Tunnel& tunnel, const TunnelData& tunnelData) {
    TunnelView& view = *tunnel.view;
    view.SetTunnelNumberPosition(false);
    view.Show(TunnelView::Face::LevelGate);
    view.SetRequiredLevelInTooSmallLevelContainer(tunnelData.levelRequired);
    view.SetNumber(tunnelData.number);
    view.UpdateNumberBackround(TunnelState::LockedOrTooLowLevel);
}

bool TunnelsManager::HasEnoughLevel(int32_t levelRequired) {
    return Player::HasEnoughLevel(levelRequired);
}

void TunnelsManager::TryToStartSimulation(Tunnel* tunnel) {
    // Closed tunnels keep their content even out of view, so the faces for a level-up or an
    // unlocking are still there to switch to.
    if (!tunnel || !tunnel->WasUnlocked()) return;
    DestroyContent(*tunnel);
    TunnelData& record = *tunnel->GetTunnelRecord();
    if (record.WasWorkerHired()) tunnel->simulation()->StartWork(record);
}

void TunnelsManager::TryToStopSimulation(Tunnel* currentTunnel) {
    if (!currentTunnel || !currentTunnel->WasUnlocked() || !tunnelTemplate) return;
    const auto it = std::find(tunnels.begin(), tunnels.end(), currentTunnel);
    // An object no longer in the list has been replaced already; going on would make a second copy
    // of the same tunnel.
    if (it == tunnels.end()) return;
    TunnelSimulation* simulation = currentTunnel->simulation();
    // Its unpaid fractions go with it.
    simulation->StopWork();
    // The record belongs to the list and not to the object, so it outlives the swap and passes
    // worker and levels on to the new copy.
    TunnelData& record = *currentTunnel->GetTunnelRecord();
    Tunnel* fresh = CreateTunnel(record.number, currentTunnel->transform().localPosition(), false);
    *it = fresh;
    // The blocks and the drill must exist before SimulateEffectsOfWork can move the one and break
    // the others. The old object goes last, as its position and record were needed for the copy.
    UpdateUnlockedContainer(*fresh, record);
    if (record.WasWorkerHired()) TunnelSimulation::SimulateEffectsOfWork(*fresh);
    engine::Object::Destroy(&currentTunnel->object());
}

void TunnelsManager::OnWalletChanged(WalletAmount amount, const BigInteger&) {
    if (amount == WalletAmount::Level) OnLevelAdded();
}

void TunnelsManager::OnLevelAdded() {
    // A level can be gained before OnStart has set the records.
    if (!_data) return;
    for (TunnelData& record : _data->tunnels) {
        if (record.state != TunnelState::LockedOrTooLowLevel || !HasEnoughLevel(record.levelRequired))
            continue;
        // Only the face changes: the stored state is the same for both closed faces, so nothing is
        // saved.
        if (Tunnel* tunnel = TunnelAt(record.number)) UpdateLockedContainer(*tunnel, record);
    }
}

// Expects the record to be in the UnlockingInProgress state already; it finds the tunnel by that
// state, shows the countdown and saves.
void TunnelsManager::OnUnlockingStarted() {
    if (!_data) return;
    for (TunnelData& record : _data->tunnels) {
        if (record.state != TunnelState::UnlockingInProgress) continue;
        if (Tunnel* tunnel = TunnelAt(record.number)) UpdateUnlockingInProgressContainer(*tunnel, record);
    }
    Save();
}

void TunnelsManager::OnUnlockingCompleted() {
    if (!_data) return;
    AddNewTunnel();
    const auto opened = std::find_if(_data->tunnels.rbegin(), _data->tunnels.rend(),
                                     [](const TunnelData& r) { return r.state == TunnelState::Unlocked; });
    if (opened != _data->tunnels.rend()) {
        UpdateIncomeEstimate(*opened);
        if (Tunnel* tunnel = TunnelAt(opened->number)) UpdateUnlockedContainer(*tunnel, *opened);
    }
    InstantiateTunnels();
    Save();
    CameraSettings::Instance().UpdateMoveButtons();
    if (opened == _data->tunnels.rend()) return;
    const int32_t number = opened->number;
    EventsManagerMethods::OnTunnelWasUnlocked(number);
    // Every third tunnel, from the fourth, brings a new kind of ore. Past the last look the
    // deeper ores wear that look too, so they are no news to show.
    const int32_t kind = (number - 1) / 3 + 1;
    const BlockSprites& looks = BlockSprites::Instance();
    if ((number - 1) / 3 != (number - 2) / 3 && kind <= static_cast<int32_t>(looks.blocks.size())) {
        newOre.Invoke(looks.GetBlock(kind));
    }
}

void TunnelsManager::AddNewTunnel() {
    std::vector<TunnelData>& records = _data->tunnels;
    TunnelData record;
    record.state = TunnelState::LockedOrTooLowLevel;
    const int32_t t = static_cast<int32_t>(records.size()) + 1;
    // Each unlocking price builds on the one before it.
    const BigInteger price = t <= 2 ? GetMoneyPriceForStartingUnlocking(t)
                                    : BigInteger::Multiply(records.back().moneyPrice, GetMoneyPriceGrowth());
    SetTunnelData(record, t, price);
    records.push_back(std::move(record));
}

void TunnelsManager::Save() {
    if (_data) Player::SaveTunnels(*_data);
}

void TunnelsManager::AddUpgradeLevelToWorker(WorkerUpgradeType upgradeType, int32_t tunnelNumber) {
    TunnelData* record = GetRecord(tunnelNumber);
    if (!record || !record->worker) return;
    int32_t& level =
        upgradeType == WorkerUpgradeType::Power ? record->worker->powerLevel : record->worker->speedLevel;
    ++level;
    _upgradedSinceRates.push_back(tunnelNumber);
    UpdateIncomeEstimate(*record);
    Save();
    if (record->worker->powerLevel > WorkerStatistics::MAX_UPGRADE_LEVEL - 1 &&
        record->worker->speedLevel > WorkerStatistics::MAX_UPGRADE_LEVEL - 1)
        EventsManagerMethods::OnAllUpgradesWereBoughtForWorker(tunnelNumber);
}

int32_t TunnelsManager::GetNumberOfTunnelsVisibleOnScreen() const {
    return _data ? static_cast<int32_t>(_data->tunnels.size()) : 0;
}

void TunnelsManager::UnlockLastTunnel() {
    if (!_data) return;
    // The closed record is the last one, so the first match from the top is the tunnel to open,
    // whether it is locked or already unlocking.
    const auto closed = std::find_if(_data->tunnels.begin(), _data->tunnels.end(),
                                     [](const TunnelData& r) { return r.state != TunnelState::Unlocked; });
    if (closed == _data->tunnels.end()) return;
    // OnUnlockingCompleted looks for the deepest unlocked record, so the state has to change
    // before the call.
    closed->state = TunnelState::Unlocked;
    OnUnlockingCompleted();
    Save();
}

void TunnelsManager::EmployWorkerInLastTunnel(bool upgradeWorkerToMaxLevel) {
    // Goes from the bottom up and stops after one hire, at the deepest open tunnel that has no
    // worker yet. The hire is free.
    for (auto it = tunnels.rbegin(); it != tunnels.rend(); ++it) {
        Tunnel* tunnel = it->Get();
        if (!tunnel || !tunnel->WasUnlocked() || tunnel->WasWorkerHired()) continue;
        tunnel->EmployWorker(BigInteger(0));
        if (upgradeWorkerToMaxLevel) tunnel->UpgradeWorkerToMaxLevel();
        return;
    }
}

void TunnelsManager::EnableInteractabilityOfWorkerButtonForAllTunnels() {
    for (const engine::Ref<Tunnel>& tunnel : tunnels) {
        if (tunnel && tunnel->WasUnlocked() && tunnel->WasWorkerHired())
            tunnel->view->TryToEnableInteractabilityOfWorkerButton();
    }
}

BigInteger TunnelsManager::GetMaximumRewardForDestroyingBlock() const {
    int32_t deepest = 0;
    for (const engine::Ref<Tunnel>& tunnel : tunnels) {
        if (tunnel && tunnel->WasUnlocked()) deepest = std::max(deepest, tunnel->GetTunnelNumber());
    }
    // Tunnel 7 can need 3 units, so the answer is 10. With no open tunnel the depth stays 0, which
    // still gives 1 unit and a reward of 1.
    return GetBlockReward(GetMaxUnitsOfWorkRequired(deepest));
}

std::vector<Block*> TunnelsManager::GetRandomBlocks(int32_t numberOfBlocks, bool skipSuperBlocks) const {
    const CameraSettings& camera = CameraSettings::Instance();
    // Collects the blocks still standing in open tunnels, either from those on screen or from the
    // rest, so the two calls below never offer the same block twice. The test uses the plain view
    // and not the widened band.
    auto gather = [&](bool onScreen) {
        std::vector<Block*> found;
        for (const engine::Ref<Tunnel>& tunnel : tunnels) {
            if (!tunnel || !tunnel->WasUnlocked()) continue;
            if (camera.IsTunnelVisibleOnScreen(tunnel->GetTunnelNumber(), false) != onScreen) continue;
            for (const engine::Ref<Block>& block : tunnel->blocks) {
                if (block && !block->WasDestroyed() && !(skipSuperBlocks && block->isSuper))
                    found.push_back(block.Get());
            }
        }
        return found;
    };
    std::vector<Block*> picked = RandomFunctions::GetRandomElements(gather(true), numberOfBlocks);
    // If five blocks are wanted and the screen yields three, two more are drawn from the other
    // tunnels. The result can still be shorter than asked, so callers should go by its size.
    const int32_t shortfall = numberOfBlocks - static_cast<int32_t>(picked.size());
    const std::vector<Block*> more = RandomFunctions::GetRandomElements(gather(false), shortfall);
    picked.insert(picked.end(), more.begin(), more.end());
    return picked;
}

Block* TunnelsManager::GetRandomBlock(bool skipSuperBlocks) const {
    const std::vector<Block*> blocks = GetRandomBlocks(1, skipSuperBlocks);
    return blocks.empty() ? nullptr : blocks.front();
}

std::vector<Block*> TunnelsManager::GetRandomBlocks(int32_t numberOfBlocks, int32_t tunnelNumber) const {
    for (const engine::Ref<Tunnel>& tunnel : tunnels) {
        // Compares the tunnel's own number rather than using its place in the list; an unknown
        // number ends in an empty result.
        if (!tunnel || tunnel->GetTunnelNumber() != tunnelNumber) continue;
        std::vector<Block*> all;
        for (const engine::Ref<Block>& block : tunnel->blocks) {
            if (block) all.push_back(block.Get());
        }
        return RandomFunctions::GetRandomElements(all, numberOfBlocks);
    }
    return {};
}

std::vector<TunnelWithWorker> TunnelsManager::GetTunnelsWithWorkers() const {
    std::vector<TunnelWithWorker> entries;
    if (!_data) return entries;
    // Read once, so all entries of one estimate follow the same setting.
    const bool workTimeAffectedBySpeed = Tunnel::WorkTimeAffectedBySpeed();
    for (const TunnelData& record : _data->tunnels) {
        if (record.state == TunnelState::Unlocked && record.WasWorkerHired())
            entries.push_back(record.GetTunnelWithWorker(workTimeAffectedBySpeed));
    }
    return entries;
}

void TunnelsManager::OnWorkerHired(TunnelData& record) {
    _upgradedSinceRates.push_back(record.number);
    UpdateIncomeEstimate(record);
    Save();
}

BigInteger TunnelsManager::GetIncomeOverMeasuringTime() {
    const IncomeBoosts boosts = Income::CurrentBoosts();
    const IncomeInputs inputs{boosts.helperStronger, Tunnel::WorkTimeAffectedBySpeed()};
    if (_estimateInputs != inputs) {
        _estimateInputs = inputs;
        RebuildIncomeEstimates();
    }
    return Income::BoostMoney(_incomeEstimateSum, boosts);
}

void TunnelsManager::UpdateIncomeEstimate(TunnelData& record) {
    // Until the sum is first asked for, or after the boosts it counts changed, it is built anew.
    if (!_estimateInputs) return;
    IncomeBoosts boosts;
    boosts.helperStronger = _estimateInputs->helperStronger;
    BigInteger estimate;
    if (record.state == TunnelState::Unlocked && record.WasWorkerHired()) {
        estimate = Income::CalculateMoneyOfOne(
            Income::MEASURING_SECONDS, record.GetTunnelWithWorker(_estimateInputs->workTimeAffectedBySpeed),
            boosts);
    }
    _incomeEstimateSum = _incomeEstimateSum - record.incomeEstimate + estimate;
    record.incomeEstimate = std::move(estimate);
}

void TunnelsManager::RebuildIncomeEstimates() {
    _incomeEstimateSum = BigInteger();
    if (!_data) return;
    for (TunnelData& record : _data->tunnels) {
        record.incomeEstimate = BigInteger();
        UpdateIncomeEstimate(record);
    }
}

void TunnelsManager::UpdateIncomeForAllTunnelsWithWorker() {
    if (!_data) return;
    for (TunnelData& record : _data->tunnels) {
        if (record.WasWorkerHired()) SetIncomePerSecond(record);
    }
    _ratesBoosts = Income::CurrentBoosts();
    _ratesWorkTimeAffectedBySpeed = Tunnel::WorkTimeAffectedBySpeed();
    _upgradedSinceRates.clear();
}

void TunnelsManager::UpdateIncomeOfChangedTunnels() {
    if (!_data) return;
    // Every other rate was worked out with these same boosts and has not changed since.
    if (_ratesBoosts != Income::CurrentBoosts() ||
        _ratesWorkTimeAffectedBySpeed != Tunnel::WorkTimeAffectedBySpeed()) {
        UpdateIncomeForAllTunnelsWithWorker();
        return;
    }
    for (const int32_t number : _upgradedSinceRates) {
        TunnelData* record = GetRecord(number);
        if (record && record->WasWorkerHired()) SetIncomePerSecond(*record);
    }
    _upgradedSinceRates.clear();
}

void TunnelsManager::SetIncomePerSecond(TunnelData& tunnelData) {
    tunnelData.SetIncomePerSecond(
        Income::Calculate(Income::MEASURING_SECONDS, true, false,
                          tunnelData.GetTunnelWithWorker(Tunnel::WorkTimeAffectedBySpeed())));
}

bool TunnelsManager::WasAnyWorkerHired() const {
    return _data && std::any_of(_data->tunnels.begin(), _data->tunnels.end(),
                                [](const TunnelData& r) { return r.WasWorkerHired(); });
}

bool TunnelsManager::WasAnyUpgradeBought() const {
    return _data && std::any_of(_data->tunnels.begin(), _data->tunnels.end(),
                                [](const TunnelData& r) { return r.WasAnyUpgradeBought(); });
}

bool TunnelsManager::CanSecondTunnelBeUnlocked() const {
    const TunnelData* second = GetRecord(2);
    return second && second->state == TunnelState::LockedOrTooLowLevel && Player::HasEnoughLevel(2);
}

// Numbers start at 1 and the list at 0. The pointer is good only until the list grows, so it
// should be fetched again and not kept.
TunnelData* TunnelsManager::GetRecord(int32_t tunnelNumber) const {
    if (!_data || tunnelNumber < 1 || tunnelNumber > static_cast<int32_t>(_data->tunnels.size()))
        return nullptr;
    return &_data->tunnels[static_cast<size_t>(tunnelNumber) - 1];
}

Tunnel* TunnelsManager::TunnelAt(int32_t tunnelNumber) const {
    // Checked against the objects and not the records, as a record can exist before its object is
    // built.
    if (tunnelNumber < 1 || tunnelNumber > static_cast<int32_t>(tunnels.size())) return nullptr;
    return tunnels[static_cast<size_t>(tunnelNumber) - 1].Get();
}

void TunnelsManager::PaySimulatedMoney(const BigInteger& money) {
    _simulatedMoneyThisFrame = _simulatedMoneyThisFrame + money;
}

void TunnelsManager::LateUpdate() {
    if (_simulatedMoneyThisFrame == BigInteger()) return;
    Player::AddMoney(_simulatedMoneyThisFrame);
    _simulatedMoneyThisFrame = BigInteger();
}

void TunnelsManager::OnEnable() {
    Player::HearWallet(WalletListener::Of(this, &TunnelsManager::OnWalletChanged));
}

void TunnelsManager::OnDisable() {
    Player::StopHearingWallet(WalletListener::Of(this, &TunnelsManager::OnWalletChanged));
}

}  // namespace game
