#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"

namespace engine {

namespace {

std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

bool IsNested(const Canvas& canvas) {
    // The walk ends at the first ancestor without a RectTransform, so a canvas above such a gap
    // does not count.
    for (const Object* o = canvas.object().parent(); o && o->transformAs<RectTransform>(); o = o->parent()) {
        if (o->GetComponent<Canvas>()) return true;
    }
    return false;
}

Affine2 WorldMap(const Object& object) {
    Affine2 m;
    for (const Object* o = &object; o; o = o->parent()) {
        const Transform& t = o->transform();
        // Each parent's map goes on the left, so a point passes through the object's own map first
        // and the root's last.
        m = Affine2::Local(t.localPosition(), t.localRotation(), t.localScale()) * m;
    }
    return m;
}

}  // namespace

Vector2 Canvas::ScreenCanvasSize() {
    // A 540 by 960 screen gives a space of 1080 by 1920 units, at a ScreenScale of 0.5.
    return {REFERENCE_WIDTH,
            REFERENCE_WIDTH * static_cast<float>(Screen::height()) / static_cast<float>(Screen::width())};
}

float Canvas::ScreenScale() {
    return static_cast<float>(Screen::width()) / REFERENCE_WIDTH;
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    std::vector<Canvas*> result;
    for (Canvas* canvas : Canvases()) {
        if (!IsNested(*canvas)) result.push_back(canvas);
    }
    std::stable_sort(result.begin(), result.end(), [](const Canvas* a, const Canvas* b) {
        if (a->renderMode != b->renderMode) return a->renderMode == RenderMode::World;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->object().serial() < b->object().serial();
    });
    return result;
}

void Canvas::DrawScreenCanvases(Renderer& renderer) {
    for (const Canvas* canvas : InDrawOrder()) {
        if (canvas->renderMode == RenderMode::Screen) canvas->Draw(renderer);
    }
}

std::optional<Affine2> Canvas::RootToScreen() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (renderMode == RenderMode::Screen) {
        const float s = ScreenScale();
        const Transform& t = transform();
        // The negative y scale turns y-up units into y-down pixels, and the offset puts the origin
        // mid-screen. At scale 1 on a screen 1920 high, with the root's transform at identity, y =
        // 960 lands on pixel row 0.
        return Affine2{s, 0, 0, -s, w / 2, h / 2} *
               Affine2::Local(t.localPosition(), t.localRotation(), t.localScale());
    }
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const float ppu = camera->PixelsPerUnit();
    const Vector3 eye = camera->transform().position();
    // The offset cancels the eye's position: a world point at eye.x maps to eye.x * ppu + w / 2 -
    // eye.x * ppu, the middle of the screen.
    return Affine2{ppu, 0, 0, -ppu, w / 2 - eye.x * ppu, h / 2 + eye.y * ppu} * WorldMap(object());
}

bool Canvas::mapsToScreen() const {
    return renderMode == RenderMode::Screen || Camera::main();
}

void Canvas::FitToScreen() const {
    if (renderMode == RenderMode::Screen) RectOf(object()).SetSizeDelta(ScreenCanvasSize());
}

void Canvas::Draw(Renderer& renderer) const {
    std::vector<UiNode> nodes;
    UiTree::Collect(*this, nodes, true);
    bool clipping = false;
    Rect clip;
    for (const UiNode& node : nodes) {
        if (node.clipped != clipping || (node.clipped && !(node.clip == clip))) {
            renderer.SetClip(node.clipped ? &node.clip : nullptr);
            clipping = node.clipped;
            clip = node.clip;
        }
        if (node.alpha <= 0) continue;
        for (const auto& c : node.object->components()) {
            const auto* graphic = ComponentCast<Graphic>(c.get());
            if (graphic && graphic->alive() && graphic->enabled()) graphic->Draw(renderer, node);
        }
    }
    if (clipping) renderer.SetClip(nullptr);
}

uint64_t Canvas::drawSerial() const {
    return object().serial();
}

void Canvas::DrawInWorld(Renderer& renderer, const Camera&) const {
    if (renderMode == RenderMode::World && !IsNested(*this)) Draw(renderer);
}

void Canvas::OnEnable() {
    Canvases().push_back(this);
    WorldDrawable::Register(this);
}

void Canvas::OnDisable() {
    std::erase(Canvases(), this);
    WorldDrawable::Unregister(this);
}

}  // namespace engine
