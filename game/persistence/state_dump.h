#pragma once

#include <string>

namespace game {

// The player's state as a JSON object, for tools and tests that look at a run from outside:
// "money", "crystals" and "experience" as decimal texts, "fractionalPartOfExperience", "level",
// and the seven records as they are stored.
class StateDump {
public:
    // Needs the game scene's Player; returns false (after logging why) when there is none or the
    // file cannot be written.
    static bool WriteTo(const std::string& path);
    static std::string Json();
};

}  // namespace game
