#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/affine2.h"
#include "engine/world/world_drawable.h"

namespace engine {

class Object;
class Renderer;

// The root of a UI hierarchy. A screen canvas is laid out in a space 1080 units wide, as tall as
// the screen's shape makes it, origin at the centre, y up, and scaled to the window's width. A
// world canvas lives in the world (labels on blocks, a tunnel's buttons): its object's transform
// places and scales it there, and it is drawn among the sprites by its sorting order. Within a
// canvas, hierarchy order is draw order.
class Canvas : public Copyable<Canvas>, public WorldDrawable {
public:
    enum class RenderMode { Screen, World };
    static constexpr float REFERENCE_WIDTH = 1080;
    static constexpr float REFERENCE_HEIGHT = 1920;

    RenderMode renderMode = RenderMode::Screen;
    int sortingOrder = 0;

    // The size of the screen canvas space for the current screen.
    static Vector2 ScreenCanvasSize();
    // Screen pixels per unit of a screen canvas.
    static float ScreenScale();

    // Every enabled canvas that is not inside another, in draw order: world canvases first, then
    // screen canvases, each by sorting order, then creation.
    static std::vector<Canvas*> InDrawOrder();
    // Draws the screen canvases (world canvases are drawn with the world).
    static void DrawScreenCanvases(Renderer& renderer);

    // The map from the root's rectangle to the screen; none for a world canvas without a camera.
    std::optional<Affine2> RootToScreen() const;
    // Whether RootToScreen has a map.
    bool mapsToScreen() const;
    // Keeps a screen canvas' root the size of the screen canvas space.
    void FitToScreen() const;
    void Draw(Renderer& renderer) const;

    int drawOrder() const override { return sortingOrder; }
    uint64_t drawSerial() const override;
    void DrawInWorld(Renderer& renderer, const Camera& camera) const override;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
