#pragma once

#include "engine/core/math.h"
#include "game/foundation/singleton.h"

namespace game {

// Maps points of the mine to points of the interface canvas, for effects that start in the mine
// and fly over the interface. The mapping ignores the camera's move down the stack: callers take
// CameraSettings::GetMovedDistance() off first.
class TransformWorldPositionToRectTransformPosition
    : public Singleton<TransformWorldPositionToRectTransformPosition> {
public:
    static constexpr float minX = -2.8f;
    static constexpr float maxY = 6.2f;
    static constexpr float minRangeY = 7.4f;
    static constexpr float maxRangeY = 12.4f;
    static constexpr float canvasMinXForDefaultOrSmallerAspects = -515;
    static constexpr float canvasMinXForMaxAspect = -410;
    static constexpr float canvasMinYForMinAspect = -695;
    static constexpr float canvasMinYForDefaultOrHigherAspects = -934;

    // Called once by the start-up chain, after the stored game was read: fits the mapping to the
    // screen's shape.
    void OnStart();

    engine::Vector3 GetRectTransformPosition(engine::Vector3 worldPosition) const;

private:
    float RangeX = 0;
    float RangeY = 0;
    float canvasMinX = 0;
    float canvasRangeX = 0;
    float canvasMinY = 0;
    float canvasRangeY = 0;
    // Above 1 on screens taller than the tallest fitted shape, whose view sees further down.
    float viewGrowth = 1;
};

}  // namespace game
