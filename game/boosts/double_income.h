#pragma once

#include <cstdint>

#include "game/foundation/singleton.h"

namespace game {

// Doubled income for a time, extended by watching ads.
class DoubleIncome : public Singleton<DoubleIncome> {
public:
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
    // 2 while double income runs, else 1; it arrives with its own work and is off until then.
    int32_t GetMultiplier() const { return 1; }
};

}  // namespace game
