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
    UpgradeData() = default;
    explicit UpgradeData(UpgradeType type) : type(type) {}

    UpgradeType type = UpgradeType::PlayersPowerOfDestroyingBlocks;
    int32_t level = 0;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("type", self.type, UpgradeType::TimeOfShowingSuperBlock);
        visit("level", self.level);
    }
};

struct UpgradesData {
    std::vector<UpgradeData> upgrades;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("upgrades", self.upgrades);
    }
};

}  // namespace game
