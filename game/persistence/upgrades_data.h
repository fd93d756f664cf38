#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// The names of the types, in the order of their values; the pictures of the upgrades carry them.
inline constexpr std::array<std::string_view, 6> UPGRADE_TYPE_NAMES = {
    "PlayersPowerOfDestroyingBlocks", "ChancesForSuperBlock",    "Experience", "BetterBlocks",
    "RewardForDestroyingSuperBlock",  "TimeOfShowingSuperBlock",
};
static_assert(UPGRADE_TYPE_NAMES.size() == static_cast<size_t>(UpgradeType::TimeOfShowingSuperBlock) + 1);

// Throws std::out_of_range for a value outside the enumeration.
constexpr std::string_view UpgradeTypeName(UpgradeType type) {
    return UPGRADE_TYPE_NAMES.at(static_cast<size_t>(type));
}

// The levels bought of one global upgrade.
struct UpgradeData {
    // The most levels one upgrade can hold. No play comes near it: the cheapest thousandth level
    // costs more than 10^176 crystals, while every price up to it still fits an amount. A stored
    // level above it can only be damage, and nothing is sold past it.
    static constexpr int32_t MAX_LEVEL = 1000;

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
    // Why a stored list cannot be played with (a level below 0 or above MAX_LEVEL), or nothing.
    static std::optional<std::string> FindLevelDamage(const UpgradesData& data);
};

}  // namespace game
