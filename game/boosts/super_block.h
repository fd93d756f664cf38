#pragma once

#include <cstdint>

#include "game/foundation/currency_type.h"

namespace game {

// Timed blocks that need far more work and pay far more: a large multiple of the mine's best
// block reward, or crystals. `t` is the tunnel number, from 1.
//
// The forms taking an upgrade's value are the plain arithmetic; the others read the upgrade from
// Upgrades.
class SuperBlock {
public:
    // The chance that a returning block's reward, were it super, is crystals rather than money.
    static constexpr float chancesForSuperBlockRewardInCrystals = 0.1f;
    static constexpr int32_t crystalsReward = 5;
    // With the test switch on, the chance that a returning block turns super, in place of the
    // tunnel's own.
    static constexpr float BIGGER_CHANCE = 0.5f;

    // The roll a returning block makes; it always draws one number, whatever the answer. Whether
    // the block's tunnel is in view is the block's own test.
    static bool IsSuperBlock(int32_t t);
    // The test panel's switch that makes half of the returning blocks super.
    static bool AreChancesBiggerForSuperBlock();

    // The chance in percent: 0.2 % a tunnel, times the chances upgrade.
    static float GetChancesForSuperBlock(int32_t t);
    static float GetChancesForSuperBlock(int32_t t, double chancesUpgradeValue);
    // The multiple of the mine's best block reward that a money super block pays: 100 in tunnel 1,
    // ten more a tunnel.
    static int32_t GetMultiplierForNumberOfUnitsOfWorkRequiredToDestroyBlock(int32_t t);
    // 15 units a tunnel for money, 25 for crystals.
    static int32_t GetNumberOfUnitsOfWorkRequiredToDestroyBlock(CurrencyType superBlockReward, int32_t t);
    // 30 seconds in tunnel 1, two more a tunnel.
    static float GetTimeInSecondsToDestroyBlock(int32_t t);
    // How long a super block of the tunnel lasts, lengthened by the upgrade and kept to tenths.
    static float GetDuration(int32_t t);
    static float GetDuration(int32_t t, double timeUpgradeValue);
};

}  // namespace game
