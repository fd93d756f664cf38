#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/foundation/notification.h"
#include "game/foundation/singleton.h"
#include "game/mine/income.h"
#include "game/mine/tunnel_economy.h"
#include "game/mine/worker_statistics.h"
#include "game/persistence/tunnels_data.h"
#include "game/persistence/wallet.h"

namespace engine {
class Object;
struct Sprite;
}  // namespace engine

namespace game {

class Block;
class Tunnel;

// The mine: the player's tunnel records and the stack of tunnel objects built from them. It
// decides which face each tunnel shows, reacts to level-ups and unlockings, keeps the records
// saved and answers questions about all tunnels. Tunnels out of the camera's widened band are
// stripped of their content and rebuilt when they come back.
//
// The records are one or more unlocked tunnels followed by exactly one that is unlocking or
// locked; a record is appended only when that last one opens. Object i shows record i.
class TunnelsManager : public Singleton<TunnelsManager>, public TunnelEconomy {
public:
    static constexpr int32_t minTunnels = 2;
    // A tunnel that brings a new kind of ore was opened: the look of its blocks.
    static inline Notification<std::shared_ptr<const engine::Sprite>> newOre;

    // The tunnel object every floor is copied from (inactive, a child of the manager).
    engine::Ref<engine::Object> tunnelTemplate;
    // Offset from one tunnel to the next one below; the scene may set another.
    engine::Vector3 tunnelDistance{0, -0.5908248f, 0};
    std::vector<engine::Ref<Tunnel>> tunnels;

    // Called once by the start-up chain, after the stored game was read.
    void OnStart();

    // A tunnel left the widened band: its content goes.
    void TryToStartSimulation(Tunnel* tunnel);
    // A tunnel came into the widened band: a fresh copy with full content takes its place.
    void TryToStopSimulation(Tunnel* currentTunnel);
    void OnUnlockingStarted();
    // The caller has set the record to Unlocked: the next tunnel is appended and built.
    void OnUnlockingCompleted();
    void Save();
    void AddUpgradeLevelToWorker(WorkerUpgradeType upgradeType, int32_t tunnelNumber);
    // The height of the stack: the number of records.
    int32_t GetNumberOfTunnelsVisibleOnScreen() const;

    // Test operations.
    void UnlockLastTunnel();
    void EmployWorkerInLastTunnel(bool upgradeWorkerToMaxLevel);
    void EnableInteractabilityOfWorkerButtonForAllTunnels();

    BigInteger GetMaximumRewardForDestroyingBlock() const;
    // Blocks that are present, those on screen first; the rest from tunnels out of view.
    std::vector<Block*> GetRandomBlocks(int32_t numberOfBlocks, bool skipSuperBlocks) const;
    Block* GetRandomBlock(bool skipSuperBlocks) const;
    // Any of the blocks of one tunnel, destroyed ones included.
    std::vector<Block*> GetRandomBlocks(int32_t numberOfBlocks, int32_t tunnelNumber) const;
    // Every open tunnel with a drill, in tunnel order, as the income estimate sees it.
    std::vector<TunnelWithWorker> GetTunnelsWithWorkers() const;
    // What every open tunnel with a drill earns over the income estimate's measuring time with
    // the running boosts: Income::Calculate's money for all tunnels, from the running sum of the
    // records' estimates, so a deep mine costs no more than a shallow one.
    BigInteger GetIncomeOverMeasuringTime();
    // The rates of every tunnel with a drill, after a change of boost.
    void UpdateIncomeForAllTunnelsWithWorker();
    // The rates after hires and upgrades: those of the tunnels hired in or upgraded since the rates
    // were last worked out, or all of them when a boost changed meanwhile. They come out as
    // UpdateIncomeForAllTunnelsWithWorker would leave them, at the cost of the tunnels changed.
    void UpdateIncomeOfChangedTunnels();
    // A drill was hired in the record's tunnel: its estimate and the store follow.
    void OnWorkerHired(TunnelData& record);
    // A tunnel's rates from the income estimate of its drill alone, with the running boosts.
    static void SetIncomePerSecond(TunnelData& tunnelData);
    bool WasAnyWorkerHired() const;
    bool WasAnyUpgradeBought() const;
    bool CanSecondTunnelBeUnlocked() const;

    // The record of a tunnel number, or null.
    TunnelData* GetRecord(int32_t tunnelNumber) const;
    // Creates the tunnel objects still missing, top to bottom, up to the first tunnel that is not
    // open yet; those out of the camera's widened band come without content.
    void InstantiateTunnels();

    // Money a simulation of a tunnel out of view pays now: the frame's payments reach the player
    // as one sum before the frame is drawn, so a deep mine costs one change of the wallet a frame
    // (its event, save and top bar text), not one for each tunnel that paid.
    void PaySimulatedMoney(const BigInteger& money);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void SetTunnelData(TunnelData& tunnelData, int32_t tunnelNumber, const BigInteger& moneyPrice);
    static void DestroyContent(Tunnel& tunnel);
    void UpdateUnlockedContainer(Tunnel& tunnel, TunnelData& tunnelData);
    void UpdateUnlockingInProgressContainer(Tunnel& tunnel, TunnelData& tunnelData);
    void UpdateLockedContainer(Tunnel& tunnel, const TunnelData& tunnelData);
    void UpdateTooSmallLevelContainer(Tunnel& tunnel, const TunnelData& tunnelData);
    static bool HasEnoughLevel(int32_t levelRequired);
    void OnLevelAdded();
    void OnWalletChanged(WalletAmount amount, const BigInteger& value);
    void AddNewTunnel();
    Tunnel* TunnelAt(int32_t tunnelNumber) const;
    Tunnel* CreateTunnel(int32_t tunnelNumber, engine::Vector3 localPosition, bool stripped);
    engine::Object& StrippedTemplate();

    // The record's share of the running sum worked out again.
    void UpdateIncomeEstimate(TunnelData& record);
    // Every record's estimate anew, for the boosts and switch the sum is now kept for.
    void RebuildIncomeEstimates();

    // What the estimates depend on besides the records.
    struct IncomeInputs {
        int32_t helperStronger = 1;
        bool workTimeAffectedBySpeed = false;
        friend bool operator==(const IncomeInputs&, const IncomeInputs&) = default;
    };

    TunnelsData* _data = nullptr;
    engine::Ref<engine::Object> _strippedTemplate;
    BigInteger _simulatedMoneyThisFrame;
    // The sum of the records' incomeEstimate, and what they count.
    BigInteger _incomeEstimateSum;
    std::optional<IncomeInputs> _estimateInputs;
    // The boosts and switch the rates were last all worked out with, none before the first time,
    // and the tunnels upgraded since then.
    std::optional<IncomeBoosts> _ratesBoosts;
    bool _ratesWorkTimeAffectedBySpeed = false;
    std::vector<int32_t> _upgradedSinceRates;
};

}  // namespace game
