#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/big_integer.h"
#include "game/foundation/currency_type.h"
#include "game/persistence/upgrades_data.h"

namespace game {

// Prices, values and panel texts of the six global upgrades as plain arithmetic, for Upgrades and
// for anything that works them out without a game scene.
class UpgradesRules {
public:
    static constexpr std::string_view unknownTypeError = "Unknown upgrade type";
    static constexpr std::array<UpgradeType, 3> upgradesWithPriceInCrystals = {
        UpgradeType::ChancesForSuperBlock, UpgradeType::RewardForDestroyingSuperBlock,
        UpgradeType::TimeOfShowingSuperBlock};
    static constexpr size_t TYPE_COUNT = static_cast<size_t>(UpgradeType::TimeOfShowingSuperBlock) + 1;
    static constexpr int32_t MAX_LEVEL = UpgradeData::MAX_LEVEL;

    // The price of the record's next level: the start price, times the type's factor once per
    // level bought, truncated at every step (300, 510, 867, 1473, ...). Throws unknownTypeError
    // for a type outside the table.
    static BigInteger GetPriceForBuyingLevel(const UpgradeData& upgradeData);
    static CurrencyType GetPriceType(UpgradeType type);
    // What one level adds to the value. Throws unknownTypeError for a type outside the table.
    static double GetLevelGain(UpgradeType type);
    // 1 + level × gain.
    static double GetCurrentValue(const UpgradeData& upgradeData);
    // The value as the panel shows it: "1.5" for the player's power, "x1.2" for the others.
    static std::string GetCurrentValueInformation(const UpgradeData& upgradeData);
    // What the next level adds, as the panel shows it: "+0.5", "+1".
    static std::string GetUpgradeValue(const UpgradeData& upgradeData);
    // Only better blocks change what the tunnels earn per second.
    static bool DoesUpgradeAffectProfitRate(UpgradeType type);
    static bool IsAtMaxLevel(const UpgradeData& upgradeData);

    // The list of a new game: every type in ascending order, at level 0.
    static std::vector<UpgradeData> NewGameUpgrades();
    // The types the list has no record of; they count at their start value.
    static std::vector<UpgradeType> MissingTypes(const UpgradesData& data);
    // A number in the general format with at most 15 significant digits: 1 + 3 × 0.1 reads 1.3.
    static std::string FormatNumber(double value);
};

}  // namespace game
