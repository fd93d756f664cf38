#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/power_ups_data.h"

namespace game {

// The texts of a power-up kind and the check of the stored running power-up, as plain rules for
// PowerUp, PowerUps and anything that works them out without a scene.
class PowerUpRules {
public:
    // Stands for the kind's multiplier in its description.
    static constexpr std::string_view multiplierString = "\\1\\";

    // The description with every placeholder replaced by the multiplier.
    static std::string GetDescription(std::string_view description, int32_t multiplier);
    // The amount rounded to the nearest whole number (halves to even), followed by a smaller "s"
    // when it counts seconds; a number of blocks shows bare.
    static std::string GetTakeText(float amount, bool inSeconds);
    // Why the stored running power-up cannot run on, or none. `longestBoost` is the longest a timed
    // kind ever runs, in seconds: a stored time past it cannot come from play.
    static std::optional<std::string> FindDamage(const PowerUpsData& data, double longestBoost);
};

}  // namespace game
