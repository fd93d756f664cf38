#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/save_game_data.h"

namespace game {

// The values play can store under each key. Loading counts anything else as a damaged entry, the
// import refuses it and the test switches will not set it, so nothing the game accepts in one
// place is refused in another. Keys without a rule take any value of their kind.
class SaveValueRules {
public:
    // What is wrong with `value` under `key` ("is negative"), or nothing.
    static std::optional<std::string> Problem(std::string_view key, const SaveValue& value);
};

}  // namespace game
