/*
 * Maps between world units, y up, and screen pixels, y down, for an orthographic camera centred on
 * its object's position. The conversions share PixelsPerUnit as their scale. Enabled cameras are
 * listed in the order they were enabled, and main is the first; when it is disabled, the next one
 * takes over.
 */
#include "engine/world/camera.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/world/screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::main() {
    return Cameras().empty() ? nullptr : Cameras().front();
}

void Camera::OnEnable() {
    Cameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Cameras(), this);
}

// The size is half the visible height: 1080 pixels at size 5 give 1080 / 10 = 108 pixels per unit.
float Camera::PixelsPerUnit() const {
    return orthographicSize > 0 ? static_cast<float>(Screen::height()) / (2 * orthographicSize) : 0;
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = transform().position();
    const float ppu = PixelsPerUnit();
    // On a 1920 by 1080 screen at 108 pixels per unit, a point one unit right of and above the
    // camera lands at 1068, 432.
    return {static_cast<float>(Screen::width()) / 2 + (world.x - eye.x) * ppu,
            static_cast<float>(Screen::height()) / 2 - (world.y - eye.y) * ppu};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    const Vector3 eye = transform().position();
    const float ppu = PixelsPerUnit();
    // Avoids dividing by zero when the size or the screen height is zero.
    if (ppu <= 0) return {eye.x, eye.y, 0};
    return {eye.x + (screen.x - static_cast<float>(Screen::width()) / 2) / ppu,
            eye.y - (screen.y - static_cast<float>(Screen::height()) / 2) / ppu, 0};
}

Rect Camera::ViewRect() const {
    const Vector3 eye = transform().position();
    const float ppu = PixelsPerUnit();
    if (ppu <= 0) return {eye.x, eye.y, 0, 0};
    const float w = static_cast<float>(Screen::width()) / ppu, h = 2 * orthographicSize;
    return {eye.x - w / 2, eye.y - h / 2, w, h};
}

}  // namespace engine
