#pragma once

#include <string>
#include <vector>

#include "game/persistence/save_game_data.h"

namespace engine {
class Preferences;
}

namespace game {

// What a preferences store holds of a game, judged as loading judges it. The backups keep and
// restore only stores that load whole.
class StoredGame {
public:
    // A game has been played into the store: it holds the time of a commit.
    static bool Exists(const engine::Preferences& prefs);
    // Every entry that loading would refuse, and why: values that cannot be read or lie outside
    // what play produces, and records that cannot be read or cannot be right.
    static std::vector<SaveEntryProblem> Problems(const engine::Preferences& prefs);
    // Exists and has no problem; otherwise `why` says which is not so.
    static bool LoadsWhole(const engine::Preferences& prefs, std::string& why);
};

}  // namespace game
