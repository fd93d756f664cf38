#pragma once

#include <memory>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

struct Sprite;

// Draws a sprite over its rectangle: stretched, 9-sliced (the sprite's border keeps its size;
// frames and buttons), or filled part way (bars). Without a sprite it is a plain rectangle of its
// colour (backdrops, tap blockers).
class Image : public Copyable<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Filled images grow from the left (or bottom) edge, or from the right (or top) with this set.
    bool fillFromEnd = false;
    float fillAmount = 1;
    // Simple images keep the sprite's shape, centred in the rectangle.
    bool preserveAspect = false;

    void SetSprite(const std::string& name);
    // Sizes the rectangle to the sprite (one sprite pixel per canvas unit).
    void SetNativeSize();

    // Drawn instead of `sprite` while set: a button's disabled look, which survives the game
    // changing `sprite` meanwhile.
    void SetStateSprite(std::shared_ptr<const Sprite> stateSprite) { _stateSprite = std::move(stateSprite); }
    const std::shared_ptr<const Sprite>& stateSprite() const { return _stateSprite; }

    void Draw(Renderer& renderer, const UiNode& node) const override;

private:
    std::shared_ptr<const Sprite> _stateSprite;
};

}  // namespace engine
