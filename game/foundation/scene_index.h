#pragma once

namespace game {

// The game's two scenes by the index they load under: the splash at start-up, then the mine.
struct SceneIndex {
    static constexpr int SPLASH = 0;
    static constexpr int GAME = 1;
};

}  // namespace game
