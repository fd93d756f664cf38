#pragma once

namespace engine {
class Object;
}

namespace game {

// The top bar's height in canvas units, on every screen (its canvas is scaled to the width): the
// mine, the centred panels and the running power-up's bar begin below it.
inline constexpr float TOP_BAR_HEIGHT = 260;

class LevelPanel;
class ObjectPool;
class TopBar;

// The top bar on its own screen canvas, the canvas the payment streams fly over, the named
// resource of a stream and the pool of flying coins and crystals. The top bar's manager goes
// under `managers`.
TopBar& BuildTopBar(engine::Object* managers, ObjectPool& pool);
// The level button opens the level panel.
void ConnectLevelButton(TopBar& topBar, LevelPanel& levelPanel);

}  // namespace game
