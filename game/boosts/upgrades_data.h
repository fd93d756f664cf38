#pragma once

#include <cstdint>
#include <vector>

namespace game {

enum class UpgradeType : int32_t {
    PlayersPowerOfDestroyingBlocks = 0,
    ChancesForSuperBlock = 1,
    Experience = 2,
    BetterBlocks = 3,
    RewardForDestroyingSuperBlock = 4,
    TimeOfShowingSuperBlock = 5,
};

// The levels bought of one global upgrade.
struct UpgradeData {
    explicit UpgradeData(UpgradeType type) : type(type) {}

    UpgradeType type;
    int32_t level = 0;
};

struct UpgradesData {
    std::vector<UpgradeData> upgrades;
};

}  // namespace game
