#include "game/persistence/upgrades_data.h"

namespace game {

std::optional<std::string> UpgradesData::FindLevelDamage(const UpgradesData& data) {
    for (size_t i = 0; i < data.upgrades.size(); ++i) {
        const int32_t level = data.upgrades[i].level;
        if (level < 0 || level > UpgradeData::MAX_LEVEL) {
            return "upgrades[" + std::to_string(i) + "].level " + std::to_string(level) +
                   " is not between 0 and " + std::to_string(UpgradeData::MAX_LEVEL);
        }
    }
    return std::nullopt;
}

}  // namespace game
