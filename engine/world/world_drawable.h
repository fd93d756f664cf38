#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Renderer;

// Something drawn in world space through the camera: sprites and world-space canvases. They are
// drawn together in order of sortingOrder, then of creation.
class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    virtual int drawOrder() const = 0;
    virtual uint64_t drawSerial() const = 0;
    virtual void DrawInWorld(Renderer& renderer, const Camera& camera) const = 0;

    // Enabled drawables on active objects register themselves while they are.
    static void Register(const WorldDrawable* drawable);
    static void Unregister(const WorldDrawable* drawable);
    // Every registered drawable, in the order they are drawn.
    static const std::vector<const WorldDrawable*>& InDrawOrder();
    // Draws every registered drawable through the main camera (nothing without one).
    static void DrawAll(Renderer& renderer);
};

}  // namespace engine
