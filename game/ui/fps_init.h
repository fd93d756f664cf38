#pragma once

#include "engine/core/component.h"

namespace game {

// On the start-up scene: sets the frame rate the game runs at and starts the analytics service,
// once for the whole run (a restart through the splash starts nothing again).
class FPSInit : public engine::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    void Start() override;
};

}  // namespace game
