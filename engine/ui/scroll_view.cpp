/*
 * Scrolls content by turning finger positions and leftover speed into one number, the offset from
 * the top, which SetOffset clamps and writes to the content's anchored position. A drag computes
 * the offset from where it began, while LateUpdate measures the resulting speed and, after
 * release, keeps feeding it back through SetOffset. The offset itself is not stored but read from
 * the content's place, so moves made elsewhere are picked up too.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {
// Below this speed (canvas units per second) gliding stops.
constexpr float RESTING_SPEED = 1;
}  // namespace

const Object* ScrollView::Viewport() const {
    return viewport ? viewport.Get() : &object();
}

float ScrollView::ScrollableHeight() const {
    if (!content) return 0;
    // Content shorter than the viewport gives 0, which pins it to the top.
    return std::max(0.0f, RectOf(*content).size().y - RectOf(*Viewport()).size().y);
}

float ScrollView::Offset() const {
    if (!content) return 0;
    const RectTransform& c = RectOf(*content);
    const Rect cr = c.rect(), vr = RectOf(*Viewport()).rect();
    // Top edge of the content minus top edge of the viewport, both in the viewport's local space.
    // With the viewport's top at 200 and the content's pivot on its own top edge, a local y of 350
    // gives an offset of 150.
    return c.localPosition().y + cr.y + cr.height - (vr.y + vr.height);
}

void ScrollView::SetOffset(float offset) {
    if (!content) return;
    const float target = std::clamp(offset, 0.0f, ScrollableHeight());
    const float delta = target - Offset();
    // Listeners are not called when clamping leaves the content where it was.
    if (delta == 0) return;
    RectTransform& c = RectOf(*content);
    c.SetAnchoredPosition(c.anchoredPosition() + Vector2{0, delta});
    onValueChanged.Invoke(verticalNormalizedPosition());
}

float ScrollView::verticalNormalizedPosition() const {
    const float scrollable = ScrollableHeight();
    // An offset of 150 out of 600 gives 0.75; with nothing to scroll the position counts as the
    // top.
    return scrollable > 0 ? std::clamp(1 - Offset() / scrollable, 0.0f, 1.0f) : 1;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    _velocity = 0;
    SetOffset((1 - std::clamp(position, 0.0f, 1.0f)) * ScrollableHeight());
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    // From where the finger went down, so the list stays under it once the drag is recognised.
    const auto local = UiTree::ScreenToLocal(*Viewport(), event.pressPosition);
    if (!local) return;
    _dragging = true;
    _velocity = 0;
    _dragStartY = local->y;
    _dragStartOffset = _lastOffset = Offset();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!_dragging) return;
    const auto local = UiTree::ScreenToLocal(*Viewport(), event.position);
    if (local) SetOffset(_dragStartOffset + (local->y - _dragStartY));
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    _dragging = false;
}

void ScrollView::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    // Guards the division by dt below. _lastOffset stays as it was, so the movement counts towards
    // the next frame that has a duration.
    if (dt <= 0) return;
    const float offset = Offset();
    if (_dragging) {
        // The speed of the finger, smoothed over a few frames, is what the list glides on with.
        _velocity += ((offset - _lastOffset) / dt - _velocity) * std::min(1.0f, dt * 10);
    } else if (_velocity != 0) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a
        // speed of 1000 falls to about 367 after half a second, however many frames that took.
        _velocity = inertia ? _velocity * std::pow(decelerationRate, dt) : 0;
        if (std::abs(_velocity) < RESTING_SPEED) _velocity = 0;
        SetOffset(offset + _velocity * dt);
        const float now = Offset();
        if (now <= 0 || now >= ScrollableHeight()) _velocity = 0;
    }
    _lastOffset = Offset();
}

void ScrollView::RemapReferences(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
    onValueChanged.RemapReferences(map);
}

}  // namespace engine
