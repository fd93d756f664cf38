#pragma once

#include "engine/core/ref.h"
#include "game/foundation/singleton.h"

namespace game {

class SuperSpeed;

// The bomb, Midas touch and super speed skills.
class Skills : public Singleton<Skills> {
public:
    engine::Ref<SuperSpeed> superSpeed;

    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
};

}  // namespace game
