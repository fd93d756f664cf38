#pragma once

#include "game/foundation/singleton.h"

namespace game {

// Fits the mine camera to the screen and moves the view along the stack.
class CameraSettings : public Singleton<CameraSettings> {
public:
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
};

}  // namespace game
