#pragma once

#include <deque>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/world/world_drawable.h"

namespace engine {

struct Sprite;

// A streak left behind a moving object: where the object was over the last `time` seconds of real
// time, drawn from the object (full width and colour) back to where it was longest ago (the end
// width and colour) as a close row of stamps of `sprite`. The streak starts afresh each time the
// object is shown, so one shown somewhere new does not draw a line from where it was last.
class TrailRenderer : public Copyable<TrailRenderer>, public WorldDrawable {
public:
    std::shared_ptr<const Sprite> sprite;
    float time = 0.25f;
    // World units.
    float startWidth = 0.4f;
    float endWidth = 0;
    Color startColor;
    Color endColor{1, 1, 1, 0};
    // The object must move this far from the last point before another one is kept.
    float minVertexDistance = 0.04f;
    int sortingOrder = 0;

    struct Point {
        Vector3 position;
        float bornAt = 0;
    };
    const std::deque<Point>& points() const { return _points; }
    void Clear() { _points.clear(); }

    int drawOrder() const override { return sortingOrder; }
    uint64_t drawSerial() const override;
    void DrawInWorld(Renderer& renderer, const Camera& camera) const override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::deque<Point> _points;
};

}  // namespace engine
