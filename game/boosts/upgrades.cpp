#include "game/boosts/upgrades.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "game/mine/income_rate.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/persistence/save_game.h"
#include "game/persistence/save_key_name.h"
#include "game/services/events_manager_methods.h"

namespace game {

void Upgrades::OnStart() {
    _data = &Player::upgradesData();
    if (const auto damage = UpgradesData::FindLevelDamage(*_data)) {
        SaveGame::ReportDamagedEntry(SaveKeyName::UPGRADES, *damage);
        _data->upgrades.clear();
    }
    if (_data->upgrades.empty()) {
        _data->upgrades = NewGameUpgrades();
        Save();
        return;
    }
    for (UpgradeType type : MissingTypes(*_data)) {
        engine::Log::Warning("The stored upgrades have no " + std::string(UpgradeTypeName(type)) +
                             "; it counts at its start value.");
    }
}

UpgradesData& Upgrades::data() const {
    if (!_data) throw std::logic_error("The upgrades are read before the stored game was loaded.");
    return *_data;
}

double Upgrades::GetCurrentValue(UpgradeType type) const {
    // Asked before the start-up chain (or of a manager made in a test without one), every
    // upgrade is at its start value.
    if (_data) {
        for (const UpgradeData& upgrade : _data->upgrades) {
            if (upgrade.type == type) return GetCurrentValue(upgrade);
        }
    }
    return GetCurrentValue(UpgradeData(type));
}

void Upgrades::BuyUpgradeLevel(UpgradeData& upgradeData) {
    if (IsAtMaxLevel(upgradeData)) {
        engine::Log::Error("No level of " + std::string(UpgradeTypeName(upgradeData.type)) +
                           " is sold past " + std::to_string(MAX_LEVEL) + ".");
        return;
    }
    // What the panel charged for the level: its price before the level rises.
    const BigInteger price = GetPriceForBuyingLevel(upgradeData);
    ++upgradeData.level;
    Save();
    // Only after the level rose: figures worked out before it would still count the old blocks.
    if (DoesUpgradeAffectProfitRate(upgradeData.type)) {
        IncomeRate::changed.Invoke();
        TunnelsManager::Instance().UpdateIncomeForAllTunnelsWithWorker();
    }
    EventsManagerMethods::OnUpgradeWasBought(upgradeData.type, price, GetPriceType(upgradeData.type));
}

void Upgrades::Save() const {
    Player::SaveUpgrades(data());
}

}  // namespace game
