#pragma once

#include <cstdint>

#include "game/foundation/big_integer.h"
#include "game/foundation/currency_type.h"
#include "game/foundation/panel.h"
#include "game/persistence/skills_data.h"
#include "game/persistence/upgrades_data.h"
#include "game/persistence/wallet.h"

namespace game {

// The places where a rewarded ad can be watched; only their names are used, in the texts below.
enum class Ad : int32_t {
    Level = 0,
    Tunnel = 1,
    OfflineIncome = 2,
    Crystals = 3,
    DoubleIncome = 4,
    PowerUp = 5
};

// Every design event the game reports, one call per occasion: the feature that saw it happen
// calls the matching operation once, and the text is built here, exactly as the analytics
// dashboards expect it (their spelling included).
class EventsManagerMethods {
public:
    // "Level was added:7", at every level change.
    static void OnLevelWasAdded(int32_t level);
    // Hears the wallet after everything else did: each new level is reported.
    static void OnWalletChanged(WalletAmount amount, const BigInteger& value);
    // "Tunnel was unlocked:3", when a tunnel's unlocking completed.
    static void OnTunnelWasUnlocked(int32_t tunnelNumber);
    // "Worker was hired:3", with the price paid.
    static void OnWorkerWasHired(int32_t tunnelNumber, const BigInteger& price = {});
    // "All upgrades were bought for worker:3", when a worker reaches its last upgrade.
    static void OnAllUpgradesWereBoughtForWorker(int32_t tunnelNumber);
    // "Super block was destroyed".
    static void OnSuperBlockWasDestroyed();
    // "Tunnel was unlocked with Money" or "… with Crystals", when a tunnel's unlocking is bought,
    // with the price paid.
    static void OnTunnelWasUnlocked(CurrencyType currency, const BigInteger& price = {});
    // "Midas Touch skill was used".
    static void OnSkillWasUsed(SkillType skill);
    // "Better Blocks upgrade was bought", with the price paid in its currency.
    static void OnUpgradeWasBought(UpgradeType upgrade, const BigInteger& price = {},
                                   CurrencyType currency = CurrencyType::Money);
    // "Super Speed skill was bought", with the crystals paid.
    static void OnSkillWasBought(SkillType skill, const BigInteger& price = {});
    // "Free crystals were received", with the crystals received.
    static void OnFreeCrystalsWereReceived(const BigInteger& crystals = {});
    // "Income 3h was bought", with the crystals paid.
    static void OnIncomeWasBought(int32_t hours, const BigInteger& price = {});
    // "Ad was seeen: Offline Income", when a rewarded ad was watched to the end.
    static void OnAdWasSeen(Ad ad);
    // "Skill reset was used", with the crystals paid.
    static void OnSkillResetWasUsed(const BigInteger& price = {});
    // "OfflineIncome panel was shown"; nothing for the crystals panel, which reports itself
    // through OnCrystalsPanelWasShown.
    static void OnPanelWasShown(Panel panel);
    // "Crystals panel was shown by plus button" (the top bar's) or "… by bottom button".
    static void OnCrystalsPanelWasShown(bool byPlusButton);
};

}  // namespace game
