#pragma once

#include "engine/core/component.h"

namespace game {

// Nudges and scales one widget on screens taller than 16:9, by how far the screen is towards the
// tallest fitted shape.
class MoveAndScaleObjectBasedOnScreenAspect : public engine::Copyable<MoveAndScaleObjectBasedOnScreenAspect> {
public:
    float positionXMaxAddend = 0;
    float positionYMaxAddend = 0;
    float startScale = 1;
    float maxScale = 1;

    void Start() override;
};

}  // namespace game
