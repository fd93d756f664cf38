#include "game/boosts/super_block.h"

#include <cmath>

#include "game/boosts/upgrades.h"
#include "game/foundation/random_functions.h"
#include "game/services/test_switches.h"

namespace game {

bool SuperBlock::IsSuperBlock(int32_t t) {
    if (AreChancesBiggerForSuperBlock()) return RandomFunctions::Fraction() <= BIGGER_CHANCE;
    return GetChancesForSuperBlock(t) >= RandomFunctions::Between(0.0f, 100.0f);
}

bool SuperBlock::AreChancesBiggerForSuperBlock() {
    return TestSwitches::AreChancesBiggerForSuperBlock();
}

float SuperBlock::GetChancesForSuperBlock(int32_t t) {
    return GetChancesForSuperBlock(t,
                                   Upgrades::Instance().GetCurrentValue(UpgradeType::ChancesForSuperBlock));
}

float SuperBlock::GetChancesForSuperBlock(int32_t t, double chancesUpgradeValue) {
    // The result is in percent: t = 10 with an upgrade value of 2 gives 4. It is not capped, and
    // from 100 up every roll succeeds.
    return static_cast<float>(t) * 0.2f * static_cast<float>(chancesUpgradeValue);
}

int32_t SuperBlock::GetMultiplierForNumberOfUnitsOfWorkRequiredToDestroyBlock(int32_t t) {
    return 10 * t + 90;
}

int32_t SuperBlock::GetNumberOfUnitsOfWorkRequiredToDestroyBlock(CurrencyType superBlockReward, int32_t t) {
    // Both products are even, so halving loses nothing: t = 3 gives 75 for crystals, otherwise 45.
    return superBlockReward == CurrencyType::Crystals ? 50 * t / 2 : 30 * t / 2;
}

float SuperBlock::GetTimeInSecondsToDestroyBlock(int32_t t) {
    return static_cast<float>((t - 1) * 2 + 30);
}

float SuperBlock::GetDuration(int32_t t) {
    return GetDuration(t, Upgrades::Instance().GetCurrentValue(UpgradeType::TimeOfShowingSuperBlock));
}

float SuperBlock::GetDuration(int32_t t, double timeUpgradeValue) {
    const float seconds = GetTimeInSecondsToDestroyBlock(t) * static_cast<float>(timeUpgradeValue);
    // Rounds to tenths: 30.25 becomes 30.2 and 30.75 becomes 30.8.
    return std::nearbyint(seconds * 10) / 10;  // halves to even
}

}  // namespace game
