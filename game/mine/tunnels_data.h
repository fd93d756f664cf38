#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/foundation/date_time.h"

namespace game {

enum class TunnelState : int32_t { Unlocked = 0, UnlockingInProgress = 1, LockedOrTooLowLevel = 2 };

// The worker hired for one tunnel.
struct WorkerData {
    int32_t powerLevel = 0;
    int32_t speedLevel = 0;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("powerLevel", self.powerLevel);
        visit("speedLevel", self.speedLevel);
    }
};

// One tunnel of the mine as it is stored; prices, times and the level gate are worked out again at
// every load, so only what the player did lives here.
struct TunnelData {
    TunnelState state = TunnelState::Unlocked;
    // When unlocking with money began; MIN_VALUE until then.
    DateTime unlockingStartedAt;
    // None until a worker is hired.
    std::optional<WorkerData> worker;

    // The stored members, in their stored order; the rest is worked out again at every load.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("state", self.state, TunnelState::LockedOrTooLowLevel);
        visit("unlockingStartedAt", self.unlockingStartedAt);
        visit("worker", self.worker);
    }
};

// The whole mine: element i is tunnel i + 1.
struct TunnelsData {
    std::vector<TunnelData> tunnels;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("tunnels", self.tunnels);
    }
};

}  // namespace game
