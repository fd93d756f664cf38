#pragma once

#include "engine/core/math.h"
#include "game/foundation/singleton.h"

namespace game {

// The stack of tunnels and their stored records.
class TunnelsManager : public Singleton<TunnelsManager> {
public:
    // Offset from one tunnel to the next one below; the scene may set another.
    engine::Vector3 tunnelDistance{0, -0.5908248f, 0};

    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
};

}  // namespace game
