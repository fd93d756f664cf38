#pragma once

#include <cstdint>
#include <optional>

namespace game {

enum class PowerUpType : int32_t {
    SuperBlocks = 0,
    HelperStronger = 1,
    HorsePowerSwipe = 2,
    MoreMoney = 3,
    ExpEvent = 4,
};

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
