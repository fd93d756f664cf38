#pragma once

#include "game/foundation/singleton.h"

namespace game {

// The guided first steps.
class Tutorial : public Singleton<Tutorial> {
public:
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
};

}  // namespace game
