#pragma once

#include "game/foundation/notification.h"

namespace game {

// The money the mine earns per second may have changed: a drill was hired or upgraded, or an
// upgrade, a power-up or double income that counts in the rate started or ended. Whoever shows
// the rate shows it again.
struct IncomeRate {
    static inline Notification<> changed;
};

}  // namespace game
