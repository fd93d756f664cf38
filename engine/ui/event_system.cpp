#include "engine/ui/event_system.h"

#include <map>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_tree.h"
#include "engine/world/screen.h"

namespace engine {

namespace {

struct Press {
    Ref<Component> press;
    Ref<Component> drag;
    bool dragging = false;
    Vector2 pressPosition;
    // Position at the previous event, from which EventOf measures the step.
    Vector2 last;
};

std::map<int, Press>& Presses() {
    static std::map<int, Press> presses;
    return presses;
}

template <class Handler>
Component* FindHandler(Object* from) {
    for (Object* o = from; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->isActiveAndEnabled() && ComponentCast<Handler>(c.get())) return c.get();
        }
    }
    return nullptr;
}

Object* TopmostAt(Vector2 screen) {
    const auto hits = UiTree::Raycast(screen);
    return hits.empty() ? nullptr : &hits.front()->object();
}

template <class Handler, class F>
void Send(const Ref<Component>& target, F&& call) {
    if (auto* handler = ComponentCast<Handler>(target.Get())) call(*handler);
}

PointerEvent EventOf(int id, const Press& press, Vector2 screen) {
    return {id, screen, press.pressPosition, screen - press.last};
}

}  // namespace

float EventSystem::DragThreshold() {
    return 0.02f * static_cast<float>(Screen::width());
}

bool EventSystem::IsOverUI(Vector2 screen) {
    return UiTree::AnyTapTargetAt(screen, false);
}

bool EventSystem::IsOverScreenUI(Vector2 screen) {
    return UiTree::AnyTapTargetAt(screen, true);
}

Component* EventSystem::PressTargetAt(Vector2 screen) {
    Object* hit = TopmostAt(screen);
    return hit ? FindHandler<PointerPressHandler>(hit) : nullptr;
}

void EventSystem::PointerDown(int pointerId, Vector2 screen) {
    Object* hit = TopmostAt(screen);
    Press press;
    press.pressPosition = press.last = screen;
    if (hit) {
        press.press = Ref<Component>(FindHandler<PointerPressHandler>(hit));
        press.drag = Ref<Component>(FindHandler<DragHandler>(hit));
    }
    // Stored before the handler runs, replacing any record under the same id.
    Presses()[pointerId] = press;
    Send<PointerPressHandler>(
        press.press, [&](PointerPressHandler& h) { h.OnPointerDown(EventOf(pointerId, press, screen)); });
}

void EventSystem::PointerMove(int pointerId, Vector2 screen) {
    auto it = Presses().find(pointerId);
    if (it == Presses().end()) return;
    Press& press = it->second;
    const PointerEvent event = EventOf(pointerId, press, screen);
    // Measured from where the press began, not from the last event, so a slow drag counts too. On
    // a screen 1000 pixels wide, a press at x = 100 becomes a drag at x = 120.
    if (!press.dragging && press.drag && (screen - press.pressPosition).Length() >= DragThreshold()) {
        press.dragging = true;
        Send<DragHandler>(press.drag, [&](DragHandler& h) { h.OnBeginDrag(event); });
        // Once a drag begins, a separate press receiver is released and forgotten, so dragging a
        // list by one of its buttons does not click the button. A component that handles both
        // keeps its press and can still be clicked.
        if (press.press && !(press.press == press.drag)) {
            const Ref<Component> lost = press.press;
            press.press = nullptr;
            Send<PointerPressHandler>(lost, [&](PointerPressHandler& h) { h.OnPointerUp(event); });
        }
    }
    if (press.dragging) Send<DragHandler>(press.drag, [&](DragHandler& h) { h.OnDrag(event); });
    press.last = screen;
}

void EventSystem::PointerUp(int pointerId, Vector2 screen) {
    auto it = Presses().find(pointerId);
    if (it == Presses().end()) return;
    // Copied and erased before the handlers run, so whatever they do to the table leaves the
    // record in use here alone.
    const Press press = it->second;
    Presses().erase(it);
    const PointerEvent event = EventOf(pointerId, press, screen);
    if (press.press) {
        Send<PointerPressHandler>(press.press, [&](PointerPressHandler& h) { h.OnPointerUp(event); });
        Object* hit = TopmostAt(screen);
        // A click needs the same receiver under the release point, though not the same graphic.
        // The reference is tested again because OnPointerUp has run since the first test.
        if (press.press && hit && FindHandler<PointerPressHandler>(hit) == press.press.Get())
            Send<PointerPressHandler>(press.press, [&](PointerPressHandler& h) { h.OnPointerClick(event); });
    }
    if (press.dragging) Send<DragHandler>(press.drag, [&](DragHandler& h) { h.OnEndDrag(event); });
}

void EventSystem::CancelAll() {
    auto presses = std::move(Presses());
    // A moved-from map has no promised contents, so clearing it makes sure the table is empty
    // before the handlers run.
    Presses().clear();
    for (auto& [id, press] : presses) {
        // Ends each press at its last known position, so the step in the event is zero.
        const PointerEvent event = EventOf(id, press, press.last);
        Send<PointerPressHandler>(press.press, [&](PointerPressHandler& h) { h.OnPointerUp(event); });
        if (press.dragging) Send<DragHandler>(press.drag, [&](DragHandler& h) { h.OnEndDrag(event); });
    }
}

}  // namespace engine
