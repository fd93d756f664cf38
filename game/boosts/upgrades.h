#pragma once

#include "game/boosts/upgrades_rules.h"
#include "game/foundation/singleton.h"
#include "game/persistence/upgrades_data.h"

namespace game {

// The six global upgrades: the stored levels, bought one at a time in the upgrades panel, and the
// values the rest of the game multiplies into its formulas.
class Upgrades : public Singleton<Upgrades>, public UpgradesRules {
public:
    using UpgradesRules::GetCurrentValue;

    // Called once by the start-up chain, after the stored game was read. A new game gets one
    // record per type at level 0; a stored list is used as it is, unless a level in it is one
    // that play cannot produce: then the whole entry counts as damaged and the game starts the
    // upgrades afresh.
    void OnStart();

    UpgradesData& data() const;
    // The value of the first record of the type; a type the stored list lacks counts at its start
    // value, 1.
    double GetCurrentValue(UpgradeType type) const;
    // One more level of a record of data(). The caller has taken the price already.
    void BuyUpgradeLevel(UpgradeData& upgradeData);

private:
    void Save() const;

    UpgradesData* _data = nullptr;
};

}  // namespace game
