#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

struct Walk {
    std::vector<UiNode>& nodes;
    float pixelScale;
    bool asDrawn;

    void Visit(Object& object, const Affine2& parentToScreen, float alpha, bool raycastable,
               std::optional<Rect> clip, bool root) {
        if (!object.activeSelf() || !object.alive()) return;
        auto* rect = object.transformAs<RectTransform>();
        if (!rect) return;
        Affine2 toScreen = parentToScreen;
        if (!root) {
            rect->Refresh();
            toScreen = parentToScreen *
                       Affine2::Local(rect->localPosition(), rect->localRotation(), rect->localScale());
        }
        bool masks = false;
        LayoutGroup* layout = nullptr;
        float pressScale = 1;
        for (const auto& c : object.components()) {
            if (!c->alive() || !c->enabled()) continue;
            if (auto* group = ComponentCast<CanvasGroup>(c.get())) {
                alpha *= group->alpha;
                raycastable = raycastable && group->blocksRaycasts;
            } else if (ComponentCast<RectMask>(c.get())) {
                masks = true;
            } else if (auto* l = ComponentCast<LayoutGroup>(c.get())) {
                layout = l;
            } else if (auto* button = ComponentCast<Button>(c.get()); button && asDrawn) {
                pressScale = button->pressScale();
            }
        }
        if (layout) layout->Apply();
        const Rect local = rect->rect();
        if (pressScale != 1) {
            // The button and all on it shrink about its centre.
            const Vector2 centre = local.Center();
            toScreen = toScreen * Affine2::Translation(centre) * Affine2::Scaling({pressScale, pressScale}) *
                       Affine2::Translation(centre * -1.0f);
        }
        if (masks) {
            const Rect bounds = ScreenBounds(toScreen, local);
            if (clip) {
                const float x0 = std::max(clip->x, bounds.x), y0 = std::max(clip->y, bounds.y);
                const float x1 = std::min(clip->x + clip->width, bounds.x + bounds.width);
                const float y1 = std::min(clip->y + clip->height, bounds.y + bounds.height);
                clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            } else {
                clip = bounds;
            }
        }
        nodes.push_back({&object, rect, toScreen, alpha, raycastable, clip.has_value(), clip.value_or(Rect{}),
                         pixelScale});
        for (Object* child : object.children()) Visit(*child, toScreen, alpha, raycastable, clip, false);
    }
};

}  // namespace

const Canvas* UiTree::CanvasAbove(const Object& object) {
    const Canvas* found = nullptr;
    for (const Object* o = &object; o; o = o->parent()) {
        if (!o->transformAs<RectTransform>()) break;
        if (const auto* canvas = o->GetComponent<Canvas>()) found = canvas;
    }
    return found;
}

void UiTree::Collect(const Canvas& canvas, std::vector<UiNode>& nodes, bool asDrawn) {
    const auto rootToScreen = canvas.RootToScreen();
    if (!rootToScreen || !canvas.object().activeInHierarchy()) return;
    canvas.FitToScreen();
    Walk walk{nodes, rootToScreen->AxisScale().x, asDrawn};
    walk.Visit(canvas.object(), *rootToScreen, 1, true, std::nullopt, true);
}

std::vector<Graphic*> UiTree::Raycast(Vector2 screen) {
    std::vector<Graphic*> hits;
    std::vector<UiNode> nodes;
    for (const Canvas* canvas : Canvas::InDrawOrder()) UiTree::Collect(*canvas, nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const UiNode& node = *it;
        if (!node.raycastable || (node.clipped && !node.clip.Contains(screen))) continue;
        if (!node.rect->rect().Contains(node.toScreen.Inverse().Apply(screen))) continue;
        for (const auto& c : node.object->components()) {
            auto* graphic = ComponentCast<Graphic>(c.get());
            if (graphic && graphic->alive() && graphic->enabled() && graphic->raycastTarget)
                hits.push_back(graphic);
        }
    }
    return hits;
}

std::optional<Affine2> UiTree::ToScreen(const Object& object) {
    const Canvas* canvas = CanvasAbove(object);
    if (!canvas) return std::nullopt;
    auto m = canvas->RootToScreen();
    if (!m) return std::nullopt;
    std::vector<const Object*> chain;
    for (const Object* o = &object; o != &canvas->object(); o = o->parent()) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = (*it)->transform();
        *m = *m * Affine2::Local(t.localPosition(), t.localRotation(), t.localScale());
    }
    return m;
}

std::optional<Vector2> UiTree::ScreenToLocal(const Object& object, Vector2 screen) {
    auto m = ToScreen(object);
    if (!m) return std::nullopt;
    return m->Inverse().Apply(screen);
}

}  // namespace engine
