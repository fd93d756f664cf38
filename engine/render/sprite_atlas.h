#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

// The game's pictures: every PNG below data/art, looked up by its relative path without the
// extension ("ui/button_buy"). Sizes are read from the files, so layout works without a renderer;
// pixels are loaded by the renderer that draws them.
class SpriteAtlas {
public:
    // Our art is drawn for a camera 5.6 units wide at the 1080-wide reference.
    static constexpr float PIXELS_PER_UNIT = 1080.0f / 5.6f;

    // Null, with one log line per name, when there is no such picture.
    static std::shared_ptr<const Sprite> Get(const std::string& name);
    // Placement data the pictures do not carry themselves; set before the sprites are used.
    static void SetPivot(const std::string& name, Vector2 pivot);
    static void SetBorder(const std::string& name, SpriteBorder border);
    // Every picture of the atlas, sorted.
    static std::vector<std::string> Names();
};

}  // namespace engine
