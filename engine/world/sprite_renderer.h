#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/world/world_drawable.h"

namespace engine {

struct Sprite;

// Draws a sprite of the atlas in the world, its pivot on the object's position, at the sprite's
// size in world units times the object's scale.
class SpriteRenderer : public Copyable<SpriteRenderer>, public WorldDrawable {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;

    // The sprite of the atlas with this name (see SpriteAtlas::Get).
    void SetSprite(const std::string& name);
    // The world rectangle covered, ignoring rotation; empty without a sprite.
    Rect WorldBounds() const;

    int drawOrder() const override { return sortingOrder; }
    uint64_t drawSerial() const override;
    void DrawInWorld(Renderer& renderer, const Camera& camera) const override;

    void OnEnable() override;
    void OnDisable() override;
};

// The z-rotation of a transform in the world, in degrees counter-clockwise.
float WorldRotation(const Transform& transform);

}  // namespace engine
