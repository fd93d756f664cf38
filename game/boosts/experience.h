#pragma once

#include "game/foundation/singleton.h"

namespace game {

// Experience thresholds, level rewards and the level bar.
class Experience : public Singleton<Experience> {
public:
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
};

}  // namespace game
