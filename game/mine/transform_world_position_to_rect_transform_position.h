#pragma once

#include "game/foundation/singleton.h"

namespace game {

// Maps points of the mine to points of the interface canvas.
class TransformWorldPositionToRectTransformPosition
    : public Singleton<TransformWorldPositionToRectTransformPosition> {
public:
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
};

}  // namespace game
