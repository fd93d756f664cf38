#pragma once

#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace game {

// A picture that the game finds by a name of its own, such as the upgrade type it stands for.
struct NamedSprite {
    std::string name;
    std::shared_ptr<const engine::Sprite> sprite;
};

}  // namespace game
