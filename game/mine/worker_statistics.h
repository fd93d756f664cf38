#pragma once

#include <cstdint>

#include "game/foundation/big_integer.h"

namespace game {

enum class WorkerUpgradeType : int32_t { Speed = 0, Power = 1 };

// Prices and timing bases of a tunnel's drill. Every money formula truncates at each step, so the
// recursive ones are walked up from their base.
class WorkerStatistics {
public:
    // Time saved per upgrade level, as a part of the level-0 time.
    static constexpr float upgradeMultiplier = 0.05f;
    // Seconds per step of a level-0 drill.
    static constexpr float startStepTime = 1.0f;
    // A drill can be upgraded this many times in each of its two kinds.
    static constexpr int32_t MAX_UPGRADE_LEVEL = 14;

    // 1 − 0.05 × level in 32-bit float: 0.54999995 at level 9, 0.3 at level 14.
    static float GetUpgradeMultiplier(int32_t level);
    static bool IsUpgradeAtMaxLevel(int32_t level) { return level > MAX_UPGRADE_LEVEL - 1; }
    // Ten steps of a level-0 drill.
    static float GetStartTunnelPassageTime() { return startStepTime * 10; }
    static float GetTimeOfCompletingOneUnitOfWork(int32_t tunnelNumber);
    // 25 for tunnel 1, doubling up to tunnel 10, then growing by half.
    static BigInteger GetWorkerPrice(int32_t tunnelNumber);
    // The speed base is the worker price, the power base 1.4 times it; each level doubles it.
    static BigInteger GetUpgradePrice(WorkerUpgradeType upgradeType, int32_t level, int32_t tunnelNumber);
    static BigInteger GetMinUpgradePrice();
};

}  // namespace game
