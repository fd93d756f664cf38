#pragma once

#include <string>
#include <vector>

namespace game {

// The names `--set NAME=VALUE` takes. The scenes read them as a scene editor's values; a name
// not listed here would be read by nothing, so the command line refuses it.
struct SceneSettings {
    // The test panel's power-up button while the game has no test panel.
    static constexpr const char* SHOW_POWER_UP = "showPowerUp";
    static constexpr const char* POWER_UP_KIND = "powerUpKind";
    // Experience held at the level's threshold from the start.
    static constexpr const char* EXPERIENCE = "experience";
    // A stream of coins or crystals to the top bar as the game starts.
    static constexpr const char* PAYMENT_STREAM = "paymentStream";

    // Every name, in alphabetical order.
    static const std::vector<std::string>& Names();
    // The names that are switches, on or off (engine::Settings::ReadBool).
    static const std::vector<std::string>& Switches();
};

}  // namespace game
