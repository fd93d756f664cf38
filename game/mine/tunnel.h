#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/foundation/notification.h"
#include "game/mine/tunnel_timings.h"
#include "game/mine/worker_statistics.h"
#include "game/mine/worker_upgrade_data.h"
#include "game/persistence/tunnels_data.h"

namespace engine {
class Object;
}  // namespace engine

namespace game {

class BigInteger;
class Block;
class TunnelSimulation;
class TunnelView;
class Worker;
struct TunnelWithWorker;

// One floor of the mine. It shows one of four faces: unlocked (eight blocks, the drill and its
// button), unlocking (the time left and the watch-ad button), locked (buy with money or with
// crystals) and level gate (the level needed). TunnelsManager switches the faces; the tunnel
// builds its blocks, hires its drill, counts its unlocking down and watches whether it is on
// screen. Its TunnelView draws the faces; its values come from the scene's tunnel template.
class Tunnel : public engine::Copyable<Tunnel>, public TunnelTimings {
public:
    static constexpr int32_t blocksInTunnel = 8;
    static constexpr int32_t tunnelNumberWhenPlayerCanSkipWaitingByWatchingAd = 5;
    // A hired drill's button was tapped: its panel is wanted, with or without the slide, for the
    // tunnel's number with its speed and power rows.
    static inline Notification<bool, int32_t, const WorkerUpgradeData&, const WorkerUpgradeData&>
        workerPanelAsked;
    // A drill upgrade was bought: the panel's fresh power and speed rows.
    static inline Notification<const WorkerUpgradeData&, const WorkerUpgradeData&> workerRowsChanged;

    // Its number plate and faces, on the same object.
    engine::Ref<TunnelView> view;
    std::vector<engine::Ref<Block>> blocks;
    engine::Ref<engine::Object> blockTemplate;
    engine::Ref<engine::Object> workerContainer;
    engine::Ref<Worker> worker;

    engine::Vector3 blockDistance{0.600582f, 0, 0};
    float unlockingInProgressContainerUpdateFrequency = 1.0f;
    // Whether the worker panel slides in when this tunnel's worker button opens it.
    bool showWorkerPanelAnimation = true;
    bool wasTunnelVisible = false;

    void InstantiateBlocksInTunnel(engine::Object* container, int32_t tunnelNumber);
    void UpdateWorkerButton(bool wasWorkerHired, const BigInteger& priceForHiring);
    void EmployWorker(const BigInteger& priceForHiring);
    // Test operation: both upgrades to their highest level, for nothing.
    void UpgradeWorkerToMaxLevel();
    // Shows the drill of a hired worker and sets it walking.
    void UpdateWorker();
    // A rebuilt tunnel: the drill jumps a few steps at once, as if work had gone on.
    void TryToMoveWorkerImmediately();
    // Right after that jump: the blocks behind and under the drill go without pay, and up to
    // three random blocks break and pay.
    void TryToDestroyBlocksWithoutGain();
    // The tunnel's buttons (its drill's, the buy buttons, a power-up on offer in it) show and take
    // taps only while its row is in view: a row past the view lies under the top bar or the
    // interface at the bottom, where its buttons could not be pressed.
    void ShowButtonsWhileInView();
    // Whether a destroyed block may come back: not while the drill stands on it or on one of the
    // two blocks after it (the drill covers the two behind it), walks a chained step, or is past
    // the last block.
    bool CanEnableBlock(int32_t blockNumber) const;
    // The off-screen payments of this tunnel, on the same object.
    TunnelSimulation* simulation() const;

    // Where the manager puts it in its stack: 1 for the top tunnel.
    void SetPlaceInStack(int32_t place) { _placeInStack = place; }
    // The record is set only on the unlocked face.
    void SetTunnelData(TunnelRecordRef tunnelData) { _tunnelData = tunnelData; }
    TunnelData* GetTunnelRecord() const { return _tunnelData.Get(); }
    int32_t GetTunnelNumber() const {
        const TunnelData* record = _tunnelData.Get();
        return record ? record->number : 0;
    }
    bool WasUnlocked() const {
        const TunnelData* record = _tunnelData.Get();
        return record && record->state == TunnelState::Unlocked;
    }
    bool IsUnlockingInProgress() const {
        const TunnelData* record = _tunnelData.Get();
        return record && record->state == TunnelState::UnlockingInProgress;
    }
    bool WasWorkerHired() const {
        const TunnelData* record = _tunnelData.Get();
        return record && record->WasWorkerHired();
    }
    // The tunnel as the income estimate sees it; only for a tunnel with a drill.
    TunnelWithWorker GetTunnelData() const;

    // The countdown of the unlocking face: the time left once a second of real time, until the
    // time is up or a rewarded ad was watched; then the tunnel opens.
    engine::Routine UpdateUnlockingInProgressContainer(const TunnelData& tunnelData);
    // Runs that countdown on this tunnel, in place of any earlier one.
    void StartUnlockingCountdown(const TunnelData& tunnelData);
    // The watch-ad button's action: a rewarded ad watched to the end ends the wait at the next tick.
    void WatchAdToSkipWaiting();
    void UpdateMoneyAndCrystalsButtonsInLockedContainer(const TunnelData& tunnelData);

    using TunnelTimings::GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier;
    // With the test panel's switch that lets the speed level shorten work.
    static float GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier(const TunnelData& tunnelData);
    // The test panel's switch that lets the speed level shorten every unit of work as well as the
    // walk.
    static bool WorkTimeAffectedBySpeed();
    float GetTimeOfCompletingOneUnitOfWorkIncludingMultiplier() const;
    float GetWorkerMultipler(WorkerUpgradeType upgradeType) const;

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool IsTunnelVisibleOnScreen() const;
    void CheckIfTunnelBecameVisibleOrInvisibleOnScreen();
    void EmployWorker(TunnelData& tunnelData);
    // The buy buttons and the countdown hold the tunnel's number, not its record: the list of
    // records may move in memory when the mine grows.
    void UnlockTunnelWithMoney(int32_t tunnelNumber);
    void UnlockTunnelWithCrystals(int32_t tunnelNumber);
    // The worker panel's rows and purchases go by the tunnel's number: the tunnel object may be
    // rebuilt while the panel is open.
    static WorkerUpgradeData GetSpeedWorkerUpradeData(int32_t tunnelNumber);
    static WorkerUpgradeData GetPowerWorkerUpgradeData(int32_t tunnelNumber);
    // Pays `price`, or the level's price at the moment of the click when none was captured.
    static void BuyWorkerUpgrade(int32_t tunnelNumber, WorkerUpgradeType upgradeType,
                                 const std::optional<BigInteger>& price);
    static void RefreshWorkerPanel(int32_t tunnelNumber);
    void ShowWorkerPanel();

    TunnelRecordRef _tunnelData;
    engine::RoutineHandle _unlocking;
    // The tunnel whose countdown runs here; its record is set only once it is open.
    int32_t _unlockingNumber = 0;
    int32_t _placeInStack = 0;
};

}  // namespace game
