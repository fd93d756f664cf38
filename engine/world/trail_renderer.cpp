/*
 * Remembers where an object has been and draws that path as a row of square stamps that change
 * size and colour with age. LateUpdate adds points at the front of the deque and drops old ones
 * from the back, so the order is newest to oldest; DrawInWorld only reads it. Both measure age in
 * unscaled time, so slowing or pausing the game does not stretch the streak.
 */
#include "engine/world/trail_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/world/camera.h"

namespace engine {

namespace {

// Stamps overlap by this much of their width, so the streak reads as one stroke.
constexpr float STAMP_STEP = 0.25f;
// Below this the stamps are too small to see.
constexpr float MIN_STAMP_PIXELS = 1.5f;

// Measured in the plane only; a change of z alone counts as no movement.
float Distance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

uint64_t TrailRenderer::drawSerial() const {
    return object().serial();
}

// The old points go before the trail can be drawn again, or a stamped line would join the old
// place to the new one.
void TrailRenderer::OnEnable() {
    _points.clear();
    WorldDrawable::Register(this);
}

void TrailRenderer::OnDisable() {
    WorldDrawable::Unregister(this);
}

// Trimming leaves at least one point, so after this call there is a head to draw. With a time of
// 0.25, a point born at 10 goes in the first frame later than 10.25.
void TrailRenderer::LateUpdate() {
    const float now = Time::unscaledTime();
    const Vector3 here = transform().position();
    if (_points.empty() || Distance(_points.front().position, here) >= minVertexDistance)
        _points.push_front({here, now});
    else
        _points.front().position = here;
    // The head is where the object is now, however long it stood there.
    _points.front().bornAt = now;
    while (_points.size() > 1 && now - _points.back().bornAt > time) _points.pop_back();
}

void TrailRenderer::DrawInWorld(Renderer& renderer, const Camera& camera) const {
    // The test of time also protects the division by it in the stamp below, and the test for
    // points protects the size minus one that starts the loop.
    if (!sprite || _points.empty() || time <= 0) return;
    auto texture = renderer.CachedTexture(sprite->path);
    if (!texture) return;
    const float now = Time::unscaledTime();
    const float ppu = camera.PixelsPerUnit();
    auto stamp = [&](Vector3 at, float age) {
        // Runs from 0 at the head to 1 at the end of life. With widths 0.4 and 0 and a time of
        // 0.25, an age of 0.125 gives 0.5, a stamp 0.2 units wide.
        const float t = std::clamp(age / time, 0.0f, 1.0f);
        const float pixels = (startWidth + (endWidth - startWidth) * t) * ppu;
        if (pixels < MIN_STAMP_PIXELS) return;
        const Vector2 centre = camera.WorldToScreenPoint(at);
        renderer.DrawTexture(*texture, nullptr,
                             {centre.x - pixels / 2, centre.y - pixels / 2, pixels, pixels},
                             Mix(startColor, endColor, t));
    };
    // From the tail to the head, so the fresher stamps lie on top.
    for (size_t i = _points.size() - 1; i > 0; --i) {
        const Point& older = _points[i];
        const Point& newer = _points[i - 1];
        const float length = Distance(older.position, newer.position);
        // The wider end sets the spacing for the whole streak. A segment 0.35 long at width 0.4
        // steps by at most 0.1, so it takes 4 stamps; a segment of no length still takes one.
        const float width = std::max(startWidth, endWidth);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / (width * STAMP_STEP))));
        // Stops short of the newer point, which the next segment stamps as its own start. The head
        // has no next segment and is stamped after the loop.
        for (int s = 0; s < steps; ++s) {
            const float f = static_cast<float>(s) / static_cast<float>(steps);
            // Birth times are blended like positions, so size and colour change smoothly between
            // two points instead of jumping at each.
            const float bornAt = older.bornAt + (newer.bornAt - older.bornAt) * f;
            stamp(Mix(older.position, newer.position, f), now - bornAt);
        }
    }
    stamp(_points.front().position, now - _points.front().bornAt);
}

}  // namespace engine
