/*
 * Draws an object's sprite as one tinted, rotated rectangle on the screen. While enabled, the
 * renderer is in the WorldDrawable registry, and DrawAll reaches it through DrawInWorld. That
 * method takes the unrotated rectangle from WorldBounds, drops it when it lies well outside the
 * view, converts it to pixels and leaves rotation and mirroring to the renderer. The world's y
 * points up and the screen's down, so the top edge, the pivot and the angle are turned over on the
 * way.
 */
#include "engine/world/sprite_renderer.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/world/camera.h"

namespace engine {

// Adds the local angles up the parent chain: 30 degrees under a parent turned by 45 gives 75. The
// sum is not wrapped, so it can pass 360.
float WorldRotation(const Transform& transform) {
    float degrees = 0;
    for (const Object* o = transform.object(); o; o = o->parent()) degrees += o->transform().localRotation();
    return degrees;
}

void SpriteRenderer::SetSprite(const std::string& name) {
    sprite = SpriteAtlas::Get(name);
}

uint64_t SpriteRenderer::drawSerial() const {
    return object().serial();
}

// The absolute scale keeps the size positive when the object is mirrored. A 2 by 1 sprite with
// pivot (0.5, 0), scale (-1.5, 1) and position (10, 4) covers x 8.5 to 11.5 and y 4 to 5.
Rect SpriteRenderer::WorldBounds() const {
    if (!sprite) return {};
    const Vector3 scale = transform().lossyScale();
    const Vector2 size = sprite->WorldSize();
    const float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
    const Vector3 p = transform().position();
    return {p.x - sprite->pivot.x * w, p.y - sprite->pivot.y * h, w, h};
}

void SpriteRenderer::DrawInWorld(Renderer& renderer, const Camera& camera) const {
    if (!sprite || color.a <= 0) return;
    const Rect bounds = WorldBounds();
    const Rect view = camera.ViewRect();
    // Generous margin: a rotated sprite reaches beyond its unrotated bounds.
    const float margin = std::max(bounds.width, bounds.height);
    if (bounds.x > view.x + view.width + margin || bounds.x + bounds.width < view.x - margin ||
        bounds.y > view.y + view.height + margin || bounds.y + bounds.height < view.y - margin)
        return;
    auto texture = renderer.CachedTexture(sprite->path);
    if (!texture) return;
    // The bottom edge plus the height is the top edge in the world, which is where a rectangle
    // with y down starts.
    const Vector2 topLeft = camera.WorldToScreenPoint({bounds.x, bounds.y + bounds.height, 0});
    const float ppu = camera.PixelsPerUnit();
    const Rect destination{topLeft.x, topLeft.y, bounds.width * ppu, bounds.height * ppu};
    const Vector3 scale = transform().lossyScale();
    // A negative scale mirrors, as a flip does.
    const bool mirrorX = flipX != (scale.x < 0), mirrorY = flipY != (scale.y < 0);
    // The sprite's pivot is counted from the bottom and this one from the top: 0.25 of the height
    // up becomes 0.75 of it down.
    const Vector2 pivot{sprite->pivot.x * destination.width, (1 - sprite->pivot.y) * destination.height};
    renderer.DrawTexture(*texture, nullptr, destination, color, -WorldRotation(transform()), pivot, mirrorX,
                         mirrorY);
}

void SpriteRenderer::OnEnable() {
    WorldDrawable::Register(this);
}

void SpriteRenderer::OnDisable() {
    WorldDrawable::Unregister(this);
}

}  // namespace engine
