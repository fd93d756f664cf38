#pragma once

#include "engine/core/component.h"

namespace game {

// On the start-up scene: shows for a while, then loads the game scene in the background.
class Splash : public engine::Component {
public:
    float _splashTime = 3;

    void Start() override;

private:
    engine::Routine LoadGameScene();
};

}  // namespace game
