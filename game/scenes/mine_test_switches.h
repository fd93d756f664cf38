#pragma once

#include "game/foundation/singleton.h"

namespace game {

// Builds a mine for looking and testing without playing for hours, from the command line's
// settings (`--set NAME=VALUE`), once the stored game is loaded and every manager has started:
//   level=N     the player's level
//   tunnels=N   tunnels opened one a frame until N are open, the view following the bottom
//   workers=N   drills hired for nothing in the N deepest open tunnels that have none
//   money=X     crystals=X    exact amounts
// A run started without them changes nothing; with them the results are saved as play would.
class MineTestSwitches : public Singleton<MineTestSwitches> {
public:
    static constexpr const char* LEVEL_SETTING = "level";
    static constexpr const char* TUNNELS_SETTING = "tunnels";
    static constexpr const char* WORKERS_SETTING = "workers";
    static constexpr const char* MONEY_SETTING = "money";
    static constexpr const char* CRYSTALS_SETTING = "crystals";

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    engine::Routine BuildMine(int tunnels, int workers);
};

}  // namespace game
