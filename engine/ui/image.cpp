/*
 * Draws an image by pairing a rectangle of sprite pixels with one in local space and sending the
 * pair through the node's screen map as a textured quad. Draw prefers the state sprite to the
 * image's own, then branches by type: nine pieces for sliced, a trimmed pair for filled, otherwise
 * one quad. Source rectangles count y from the top and local ones from the bottom, so the vertical
 * cases swap ends.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"

namespace engine {

namespace {

void DrawPiece(Renderer& renderer, const Texture& texture, const Rect& source, const Affine2& m,
               const Rect& local, Color color) {
    // A border side of zero, or a frame shrunk until its middle vanishes, gives empty pieces,
    // which are skipped here.
    if (local.width <= 0 || local.height <= 0 || source.width <= 0 || source.height <= 0) return;
    const ScreenQuad quad = MapToScreen(m, local);
    renderer.DrawTexture(texture, &source, quad.destination, color, quad.angle,
                         {quad.destination.width / 2, quad.destination.height / 2}, quad.flipX, quad.flipY);
}

}  // namespace

void Image::SetSprite(const std::string& name) {
    sprite = SpriteAtlas::Get(name);
}

void Image::SetNativeSize() {
    if (sprite) RectOf(object()).SetSize(sprite->Size());
}

void Image::Draw(Renderer& renderer, const UiNode& node) const {
    const Color tint = DrawColor(node);
    if (tint.a <= 0) return;
    Rect local = node.rect->rect();
    const std::shared_ptr<const Sprite>& sprite = _stateSprite ? _stateSprite : this->sprite;
    // Tested before the type, so a plain rectangle ignores slicing and fillAmount.
    if (!sprite) {
        renderer.FillRect(ScreenBounds(node.toScreen, local), tint);
        return;
    }
    auto texture = renderer.CachedTexture(sprite->path);
    if (!texture) return;
    const float sw = static_cast<float>(sprite->width), sh = static_cast<float>(sprite->height);
    Rect source{0, 0, sw, sh};

    // A sliced image whose sprite has no border falls through and is drawn as one quad, where
    // preserveAspect applies.
    if (type == Type::Sliced && !sprite->border.IsEmpty()) {
        const SpriteBorder& b = sprite->border;
        // A rectangle smaller than the frame shrinks the frame rather than overlapping it.
        const float kx = b.left + b.right > local.width ? local.width / (b.left + b.right) : 1;
        // Each axis shrinks by itself: borders of 30 above and below in a height of 40 give ky =
        // 40 / 60, so both are drawn 20 high and the middle row has no height.
        const float ky = b.top + b.bottom > local.height ? local.height / (b.top + b.bottom) : 1;
        const float xs[4] = {local.x, local.x + b.left * kx, local.x + local.width - b.right * kx,
                             local.x + local.width};
        const float ys[4] = {local.y, local.y + b.bottom * ky, local.y + local.height - b.top * ky,
                             local.y + local.height};
        // These cuts are not scaled by kx or ky, so a shrunken frame shows its whole border
        // squeezed, not cropped.
        const float us[4] = {0, b.left, sw - b.right, sw};
        // Source rows run top down; row i of the rectangle (bottom up) takes source row 2 - i.
        const float vs[4] = {0, b.top, sh - b.bottom, sh};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const Rect piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
                const int srow = 2 - row;
                const Rect from{us[col], vs[srow], us[col + 1] - us[col], vs[srow + 1] - vs[srow]};
                DrawPiece(renderer, *texture, from, node.toScreen, piece, tint);
            }
        }
        return;
    }
    if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            // Both rectangles lose the same share, so the sprite is uncovered, not squashed. At
            // 0.25 from the end, a width of 200 moves x by 150 and draws the sprite's last quarter
            // 50 wide.
            const float w = local.width * amount, u = sw * amount;
            if (fillFromEnd) {
                local.x += local.width - w;
                source.x = sw - u;
            }
            local.width = w;
            source.width = u;
        } else {
            const float h = local.height * amount, v = sh * amount;
            if (fillFromEnd) {
                local.y += local.height - h;
            } else {
                // Filling from the bottom needs the sprite's last rows: with sh = 80 and an amount
                // of 0.25, v is 20 and the source starts at row 60. Filling from the top already
                // starts at row 0.
                source.y = sh - v;
            }
            local.height = h;
            source.height = v;
        }
    } else if (preserveAspect && sw > 0 && sh > 0) {
        // The smaller ratio fits both ways: a 100 by 50 sprite in a 200 by 200 rectangle takes k =
        // 2 and becomes 200 by 100, with 50 units free above and below.
        const float k = std::min(local.width / sw, local.height / sh);
        const Rect fitted{local.x + (local.width - sw * k) / 2, local.y + (local.height - sh * k) / 2, sw * k,
                          sh * k};
        local = fitted;
    }
    DrawPiece(renderer, *texture, source, node.toScreen, local, tint);
}

}  // namespace engine
