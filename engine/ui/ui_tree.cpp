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

// What the components of a UI object make of it.
struct Parts {
    bool masks = false;
    LayoutGroup* layout = nullptr;
    float pressScale = 1;
    // A graphic on it takes taps.
    bool tapTarget = false;
};

struct Walk {
    // What the walk lists: every object, only those with a graphic that takes taps (hit tests), or
    // none, when it only lays the canvas out.
    enum class Listing { All, TapTargets, None };

    std::vector<UiNode>& nodes;
    float pixelScale;
    bool asDrawn;
    Listing listing = Listing::All;

    Parts Scan(const Object& object, float& alpha, bool& raycastable) const {
        Parts parts;
        for (const auto& c : object.components()) {
            if (!c->alive() || !c->enabled()) continue;
            if (auto* group = ComponentCast<CanvasGroup>(c.get())) {
                alpha *= group->alpha;
                raycastable = raycastable && group->blocksRaycasts;
            } else if (ComponentCast<RectMask>(c.get())) {
                parts.masks = true;
            } else if (auto* l = ComponentCast<LayoutGroup>(c.get())) {
                parts.layout = l;
            } else if (auto* button = ComponentCast<Button>(c.get()); button && asDrawn) {
                parts.pressScale = button->pressScale();
            }
            if (const auto* graphic = ComponentCast<Graphic>(c.get()); graphic && graphic->raycastTarget)
                parts.tapTarget = true;
        }
        return parts;
    }

    void Visit(Object& object, const Affine2& parentToScreen, float alpha, bool raycastable,
               std::optional<Rect> clip, bool root) {
        if (!object.activeSelf() || !object.alive()) return;
        auto* rect = object.transformAs<RectTransform>();
        if (!rect) return;
        if (!root) rect->Refresh();
        if (listing == Listing::None) {
            if (LayoutGroup* layout = Scan(object, alpha, raycastable).layout) layout->Apply();
            for (Object* child : object.children())
                Visit(*child, parentToScreen, alpha, raycastable, clip, false);
            return;
        }
        Affine2 toScreen = parentToScreen;
        if (!root)
            toScreen = parentToScreen *
                       Affine2::Local(rect->localPosition(), rect->localRotation(), rect->localScale());
        const Parts parts = Scan(object, alpha, raycastable);
        if (parts.layout) parts.layout->Apply();
        const Rect local = rect->rect();
        if (parts.pressScale != 1) {
            // The button and all on it shrink about its centre.
            const Vector2 centre = local.Center();
            toScreen = toScreen * Affine2::Translation(centre) *
                       Affine2::Scaling({parts.pressScale, parts.pressScale}) *
                       Affine2::Translation(centre * -1.0f);
        }
        if (parts.masks) {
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
        if (listing == Listing::All || (parts.tapTarget && raycastable))
            nodes.push_back({&object, rect, toScreen, alpha, raycastable, clip.has_value(),
                             clip.value_or(Rect{}), pixelScale});
        for (Object* child : object.children()) Visit(*child, toScreen, alpha, raycastable, clip, false);
    }
};

void Collect(const Canvas& canvas, std::vector<UiNode>& nodes, bool asDrawn, Walk::Listing listing) {
    if (!canvas.object().activeInHierarchy()) return;
    if (listing == Walk::Listing::None) {
        if (!canvas.mapsToScreen()) return;
        canvas.FitToScreen();
        Walk{nodes, 1, asDrawn, listing}.Visit(canvas.object(), Affine2{}, 1, true, std::nullopt, true);
        return;
    }
    const auto rootToScreen = canvas.RootToScreen();
    if (!rootToScreen) return;
    canvas.FitToScreen();
    // Hit tests go by rectangles alone, not by the pixel scale that text is drawn at.
    const float pixelScale = listing == Walk::Listing::All ? rootToScreen->AxisScale().x : 0;
    Walk walk{nodes, pixelScale, asDrawn, listing};
    walk.Visit(canvas.object(), *rootToScreen, 1, true, std::nullopt, true);
}

// Listed by a hit test, under the screen point.
bool Under(const UiNode& node, Vector2 screen) {
    return node.raycastable && (!node.clipped || node.clip.Contains(screen)) &&
           node.rect->rect().Contains(node.toScreen.Inverse().Apply(screen));
}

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
    engine::Collect(canvas, nodes, asDrawn, Walk::Listing::All);
}

std::vector<Graphic*> UiTree::Raycast(Vector2 screen) {
    std::vector<Graphic*> hits;
    std::vector<UiNode> nodes;
    for (const Canvas* canvas : Canvas::InDrawOrder())
        engine::Collect(*canvas, nodes, false, Walk::Listing::TapTargets);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!Under(*it, screen)) continue;
        for (const auto& c : it->object->components()) {
            auto* graphic = ComponentCast<Graphic>(c.get());
            if (graphic && graphic->alive() && graphic->enabled() && graphic->raycastTarget)
                hits.push_back(graphic);
        }
    }
    return hits;
}

bool UiTree::AnyTapTargetAt(Vector2 screen, bool screenCanvasesOnly) {
    bool found = false;
    std::vector<UiNode> nodes;
    for (const Canvas* canvas : Canvas::InDrawOrder()) {
        const bool asked =
            !found && (!screenCanvasesOnly || canvas->renderMode == Canvas::RenderMode::Screen);
        // The rest are still laid out, as by every hit test, so that what a later question finds
        // never depends on which question came before.
        nodes.clear();
        engine::Collect(*canvas, nodes, false, asked ? Walk::Listing::TapTargets : Walk::Listing::None);
        found = found || std::any_of(nodes.begin(), nodes.end(),
                                     [screen](const UiNode& n) { return Under(n, screen); });
    }
    return found;
}

std::optional<Affine2> UiTree::ToScreen(const Object& object) {
    const Canvas* canvas = CanvasAbove(object);
    if (!canvas) return std::nullopt;
    auto m = canvas->RootToScreen();
    if (!m) return std::nullopt;
    std::vector<const Object*> chain;
    // Needs no null check, since CanvasAbove found this canvas along the same parents. The canvas'
    // own object is left out because RootToScreen covers it.
    for (const Object* o = &object; o != &canvas->object(); o = o->parent()) chain.push_back(o);
    // Outermost first: each child's map is multiplied on the right, so a point passes through the
    // innermost transform first.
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
