#pragma once

#include "game/foundation/singleton.h"

namespace game {

// Doubled income for a time, extended by watching ads.
class DoubleIncome : public Singleton<DoubleIncome> {
public:
    // Called once by the start-up chain, after the stored game was read.
    void OnStart();
};

}  // namespace game
