#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class PowerUpType : int32_t {
    SuperBlocks = 0,
    HelperStronger = 1,
    HorsePowerSwipe = 2,
    MoreMoney = 3,
    ExpEvent = 4,
};

// The names of the kinds, in the order of their values; the panel's name pictures carry them.
inline constexpr std::array<std::string_view, 5> POWER_UP_TYPE_NAMES = {
    "SuperBlocks", "HelperStronger", "HorsePowerSwipe", "MoreMoney", "ExpEvent",
};
static_assert(POWER_UP_TYPE_NAMES.size() == static_cast<size_t>(PowerUpType::ExpEvent) + 1);

// Throws std::out_of_range for a value outside the enumeration.
constexpr std::string_view PowerUpTypeName(PowerUpType type) {
    return POWER_UP_TYPE_NAMES.at(static_cast<size_t>(type));
}

// The power-up that was running when the game was last paused or closed, to run on at the next start.
struct PowerUpsData {
    std::optional<PowerUpType> lastType;
    // Seconds it still had; 0 or less when none was running.
    double timeLeft = 0;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("lastType", self.lastType, PowerUpType::ExpEvent);
        visit("timeLeft", self.timeLeft);
    }
};

}  // namespace game
