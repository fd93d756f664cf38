#pragma once

#include "game/foundation/singleton.h"

namespace game {

// Free crystals every few hours.
class Crystals : public Singleton<Crystals> {
public:
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
};

}  // namespace game
