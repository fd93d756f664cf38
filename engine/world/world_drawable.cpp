#include "engine/world/world_drawable.h"

#include <algorithm>
#include <vector>

#include "engine/world/camera.h"

namespace engine {

namespace {
std::vector<const WorldDrawable*>& Drawables() {
    static std::vector<const WorldDrawable*> drawables;
    return drawables;
}
}  // namespace

void WorldDrawable::Register(const WorldDrawable* drawable) {
    Drawables().push_back(drawable);
}

// The list does not own its entries: a drawable must be taken out before it is destroyed, or
// DrawAll would call through a dangling pointer.
void WorldDrawable::Unregister(const WorldDrawable* drawable) {
    std::erase(Drawables(), drawable);
}

const std::vector<const WorldDrawable*>& WorldDrawable::InDrawOrder() {
    auto& drawables = Drawables();
    std::sort(drawables.begin(), drawables.end(), [](const WorldDrawable* a, const WorldDrawable* b) {
        if (a->drawOrder() != b->drawOrder()) return a->drawOrder() < b->drawOrder();
        return a->drawSerial() < b->drawSerial();
    });
    return drawables;
}

void WorldDrawable::DrawAll(Renderer& renderer) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    for (const WorldDrawable* drawable : InDrawOrder()) drawable->DrawInWorld(renderer, *camera);
}

}  // namespace engine
