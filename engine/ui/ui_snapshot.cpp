#include "engine/ui/ui_snapshot.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/text/rich_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "engine/util/output_file.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "engine/world/sprite_renderer.h"

namespace engine {

namespace {

// Boxes that do not meet give a zero size instead of a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and a width of max(0, -10) = 0. Callers test for a size of zero.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The part of the node's rectangle that can be seen, in screen pixels; empty when none.
Rect VisiblePart(const UiNode& node, const Rect& screen) {
    // A rotated rectangle counts with its screen bounding box, so the result can be larger than
    // the drawn shape.
    Rect box = Intersect(ScreenBounds(node.toScreen, node.rect->rect()), screen);
    if (node.clipped) box = Intersect(box, node.clip);
    return box;
}

// The labels of a button, in hierarchy order.
std::vector<const Text*> LabelsOf(const Object& object) {
    std::vector<const Text*> labels;
    for (const Text* text : object.GetComponentsInChildren<Text>()) {
        if (text->alive() && text->enabled() && !text->text.empty()) labels.push_back(text);
    }
    return labels;
}

// The line break goes in only once there is text before it, so empty lines at the start leave no
// blank line behind.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
    return joined;
}

// Four decimals are a tenth of a pixel on the largest screens, and keep the file readable.
double Rounded(float fraction) {
    // Rounding in double keeps the printed number short: 0.123456 becomes 1234.56, then 1235, then
    // 0.1235. A float result would show its extra digits when widened for the JSON.
    return std::round(static_cast<double>(fraction) * 10000) / 10000;
}

nlohmann::ordered_json RectJson(const Rect& rect) {
    return {{"x", Rounded(rect.x)},
            {"y", Rounded(rect.y)},
            {"width", Rounded(rect.width)},
            {"height", Rounded(rect.height)}};
}

}  // namespace

std::string UiSnapshot::PathOf(const Object& object) {
    const Canvas* canvas = nullptr;
    // The loop goes on after a match, so with nested canvases the outermost one decides where the
    // path starts. It ends at the first ancestor without a RectTransform.
    for (const Object* o = &object; o && o->transformAs<RectTransform>(); o = o->parent()) {
        if (const auto* c = o->GetComponent<Canvas>()) canvas = c;
    }
    if (!canvas) return object.name();
    // The walk stops before this object. Null lets it run to the top of the world hierarchy; the
    // canvas' parent makes the canvas' own name the first part of the path.
    const Object* stop =
        canvas->renderMode == Canvas::RenderMode::World ? nullptr : canvas->object().parent();
    std::vector<const Object*> chain;
    // Collected from the object upwards, then joined in reverse so that the outermost name comes
    // first.
    for (const Object* o = &object; o && o != stop; o = o->parent()) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        path += (path.empty() ? "" : "/") + (*it)->name();
    return path;
}

// Spans "Cost ", a sprite named Coin and " 50" give "Cost [Coin] 50".
std::string UiSnapshot::PlainText(std::string_view richText) {
    std::string plain;
    for (const TextSpan& span : RichText::Parse(richText))
        plain += span.sprite.empty() ? span.text : "[" + span.sprite + "]";
    return plain;
}

UiSnapshot UiSnapshot::Take() {
    UiSnapshot snapshot;
    snapshot._screen = Screen::area();
    snapshot._windowWidth = Screen::windowWidth();
    snapshot._windowHeight = Screen::windowHeight();
    const float w = static_cast<float>(snapshot._screen.width),
                h = static_cast<float>(snapshot._screen.height);
    if (w <= 0 || h <= 0) return snapshot;
    const Rect screen{0, 0, w, h};

    std::vector<Widget> texts;
    for (const Canvas* canvas : Canvas::InDrawOrder()) {
        std::vector<UiNode> nodes;
        UiTree::Collect(*canvas, nodes);
        const std::optional<int> worldOrder = canvas->renderMode == Canvas::RenderMode::World
                                                  ? std::optional(canvas->sortingOrder)
                                                  : std::nullopt;
        snapshot.TakeCanvas(nodes, screen, worldOrder, texts);
    }
    std::move(texts.begin(), texts.end(), std::back_inserter(snapshot._widgets));
    if (const Camera* camera = Camera::main()) snapshot.TakeWorldSprites(*camera, screen);
    return snapshot;
}

void UiSnapshot::TakeCanvas(const std::vector<UiNode>& nodes, const Rect& screen,
                            std::optional<int> worldOrder, std::vector<Widget>& texts) {
    const auto toFractions = [&](const Rect& r) {
        return Rect{r.x / screen.width, r.y / screen.height, r.width / screen.width,
                    r.height / screen.height};
    };
    for (const UiNode& node : nodes) {
        if (node.alpha <= 0) continue;
        const Rect visible = VisiblePart(node, screen);
        if (visible.width <= 0 || visible.height <= 0) continue;
        for (const auto& c : node.object->components()) {
            if (!c->alive()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c.get())) {
                const auto& sprite = image->stateSprite() ? image->stateSprite() : image->sprite;
                if (image->enabled() && sprite && image->color.a > 0)
                    _pictures.push_back(
                        {PathOf(*node.object), toFractions(visible), sprite->name, worldOrder});
            } else if (const auto* button = dynamic_cast<const Button*>(c.get())) {
                Widget widget;
                widget.kind = Widget::Kind::Button;
                widget.path = PathOf(*node.object);
                widget.rect = toFractions(visible);
                std::vector<std::string> plain, rich;
                for (const Text* label : LabelsOf(*node.object)) {
                    rich.push_back(label->shownText());
                    plain.push_back(label->richText ? PlainText(label->shownText()) : label->shownText());
                }
                widget.text = JoinLines(plain);
                widget.richText = JoinLines(rich);
                widget.interactable = button->interactable() && button->enabled();
                const Vector2 centre = visible.Center();
                const Component* target = EventSystem::PressTargetAt(centre);
                if (target != button) {
                    const auto hits = UiTree::Raycast(centre);
                    if (!hits.empty() && &hits.front()->object() != node.object)
                        widget.coveredBy = PathOf(hits.front()->object());
                }
                widget.pressable = widget.interactable && target == button;
                _widgets.push_back(std::move(widget));
            } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
                if (!text->enabled() || text->text.empty()) continue;
                Widget widget;
                widget.kind = Widget::Kind::Text;
                widget.path = PathOf(*node.object);
                widget.rect = toFractions(visible);
                const std::string& shown = text->shownText();
                widget.richText = shown;
                widget.text = text->richText ? PlainText(shown) : shown;
                if (shown != text->text) widget.message = text->text;
                widget.box = toFractions(ScreenBounds(node.toScreen, node.rect->rect()));
                widget.drawn = toFractions(ScreenBounds(node.toScreen, text->DrawnRect()));
                texts.push_back(std::move(widget));
            }
        }
    }
}

void UiSnapshot::TakeWorldSprites(const Camera& camera, const Rect& screen) {
    for (const WorldDrawable* drawable : WorldDrawable::InDrawOrder()) {
        const auto* renderer = dynamic_cast<const SpriteRenderer*>(drawable);
        if (!renderer || !renderer->sprite || renderer->color.a <= 0) continue;
        const Rect world = renderer->WorldBounds();
        const Vector2 topLeft = camera.WorldToScreenPoint({world.x, world.y + world.height, 0});
        const Vector2 bottomRight = camera.WorldToScreenPoint({world.x + world.width, world.y, 0});
        const Rect visible =
            Intersect({topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}, screen);
        if (visible.width <= 0 || visible.height <= 0) continue;
        std::string path;
        for (const Object* o = &renderer->object(); o; o = o->parent())
            path = o->name() + (path.empty() ? "" : "/") + path;
        _pictures.push_back({std::move(path),
                             {visible.x / screen.width, visible.y / screen.height,
                              visible.width / screen.width, visible.height / screen.height},
                             renderer->sprite->name,
                             renderer->sortingOrder});
    }
}

// Paths need not be unique, so all matches are returned, in draw order. The pointers lead into
// this snapshot's own list and must not outlive it.
std::vector<const UiSnapshot::Widget*> UiSnapshot::FindButtons(std::string_view path) const {
    std::vector<const Widget*> found;
    for (const Widget& widget : _widgets) {
        if (widget.kind == Widget::Kind::Button && widget.path == path) found.push_back(&widget);
    }
    return found;
}

std::string UiSnapshot::ToJson() const {
    using Json = nlohmann::ordered_json;
    Json buttons = Json::array(), texts = Json::array();
    for (const Widget& widget : _widgets) {
        Json entry;
        entry["path"] = widget.path;
        entry["rect"] = RectJson(widget.rect);
        entry["text"] = widget.text;
        entry["richText"] = widget.richText;
        if (widget.kind == Widget::Kind::Button) {
            entry["interactable"] = widget.interactable;
            entry["pressable"] = widget.pressable;
            if (!widget.coveredBy.empty()) entry["coveredBy"] = widget.coveredBy;
            buttons.push_back(std::move(entry));
        } else {
            if (!widget.message.empty()) entry["message"] = widget.message;
            entry["box"] = RectJson(widget.box);
            entry["drawn"] = RectJson(widget.drawn);
            texts.push_back(std::move(entry));
        }
    }
    Json root;
    root["screen"] = {{"width", _screen.width}, {"height", _screen.height}};
    root["window"] = {
        {"width", _windowWidth}, {"height", _windowHeight}, {"screenX", _screen.x}, {"screenY", _screen.y}};
    root["buttons"] = std::move(buttons);
    root["texts"] = std::move(texts);
    Json pictures = Json::array();
    for (const Picture& picture : _pictures) {
        Json entry;
        entry["path"] = picture.path;
        entry["rect"] = RectJson(picture.rect);
        entry["sprite"] = picture.sprite;
        if (picture.worldOrder) entry["worldOrder"] = *picture.worldOrder;
        pictures.push_back(std::move(entry));
    }
    root["pictures"] = std::move(pictures);
    // Labels are the game's own text; a broken byte in one must not cost the whole dump.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool UiSnapshot::WriteTo(const std::string& path) const {
    std::string error;
    if (!OutputFile::Write(path, ToJson(), error)) {
        Log::Error("Could not write the interface dump '" + path + "': " + error + ".");
        return false;
    }
    return true;
}

}  // namespace engine
