#pragma once

#include <memory>

#include "game/foundation/singleton.h"

namespace engine {
struct Sprite;
}

namespace game {

// Shows the picture of a new kind of ore when a tunnel that brings one is opened (it hears
// TunnelsManager::newOre while enabled). Any tap closes it, and a second new ore replaces the
// open panel. Sits on the object under which the panel is created.
class BlockPanel : public Singleton<BlockPanel> {
public:
    void ShowPanel(std::shared_ptr<const engine::Sprite> unlockedBlock);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace game
