#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct Sprite;
}

namespace game {

// A picture that the game finds by a name of its own, such as the upgrade type it stands for.
struct NamedSprite {
    std::string name;
    std::shared_ptr<const engine::Sprite> sprite;
};

// The picture called `name` among `sprites`, or null when none is.
inline const NamedSprite* FindNamedSprite(const std::vector<NamedSprite>& sprites, std::string_view name) {
    const auto found = std::find_if(sprites.begin(), sprites.end(),
                                    [name](const NamedSprite& sprite) { return sprite.name == name; });
    return found == sprites.end() ? nullptr : &*found;
}

}  // namespace game
