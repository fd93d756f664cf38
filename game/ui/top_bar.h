#pragma once

#include "game/foundation/singleton.h"

namespace game {

// Money, crystals, profit rate, level and experience at the top of the screen.
class TopBar : public Singleton<TopBar> {
public:
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
};

}  // namespace game
