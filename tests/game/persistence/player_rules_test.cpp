#include "game/persistence/player_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

TEST(PlayerRulesTest, ScalingExperienceCarriesTheFractionFromRewardToReward) {
    // The worked example: 0.25 × 10 + 0.6 = 3.1, so 13 now and 0.1 carried.
    const ExperienceGain example = PlayerRules::ScaleExperience(10, 1.25, 0.6f);
    EXPECT_EQ(example.gained, 13);
    EXPECT_FLOAT_EQ(example.fractionalPart, 0.1f);
    EXPECT_EQ(example.fractionalPart, static_cast<float>(2.5 + static_cast<double>(0.6f) - 3));

    // Four rewards of 10 at 1.25 bring exactly 50.
    BigInteger total;
    float fraction = 0;
    for (int i = 0; i < 4; ++i) {
        const ExperienceGain gain = PlayerRules::ScaleExperience(10, 1.25, fraction);
        total = total + gain.gained;
        fraction = gain.fractionalPart;
    }
    EXPECT_EQ(total, 50);
    EXPECT_EQ(fraction, 0);

    const ExperienceGain plain = PlayerRules::ScaleExperience(7, 1.0, 0.25f);
    EXPECT_EQ(plain.gained, 7);
    EXPECT_EQ(plain.fractionalPart, 0.25f) << "a multiplier of 1 leaves the fraction as it was";

    // Past 32 bits the carry still lands in whole, and past 64 bits the whole part stays exact.
    const BigInteger large = BigInteger::Pow(2, 62);
    EXPECT_EQ(PlayerRules::ScaleExperience(large, 1.5, 0).gained, large + BigInteger::Pow(2, 61));
    const BigInteger huge = BigInteger::Pow(2, 100);
    EXPECT_EQ(PlayerRules::ScaleExperience(huge, 3.0, 0).gained, huge * 3);
}

// 0.5 + a float just under 0.5 is a double that rounds to 1 as a float: that is a whole point, and
// a stored fraction of 1 would be refused at the next start.
TEST(PlayerRulesTest, AFractionThatRoundsToOneIsCarriedAsAWholePoint) {
    const ExperienceGain gain = PlayerRules::ScaleExperience(1, 1.5, std::nextafter(0.5f, 0.0f));
    EXPECT_EQ(gain.gained, 2);
    EXPECT_EQ(gain.fractionalPart, 0);
}

}  // namespace
}  // namespace game
