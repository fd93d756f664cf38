#include "game/ui/testing.h"

#include <gtest/gtest.h>

#include "game/foundation/big_integer.h"

namespace game {
namespace {

TEST(TestingTest, MoneyAndExperienceShowEveryDigitAndTwoPlacesOfTheFraction) {
    const struct {
        const char* money;
        const char* experience;
        float fraction;
        const char* text;
    } cases[] = {
        {"0", "0", 0.0f, "Money: 0 Exp: 0.00"},
        {"1234", "56", 0.25f, "Money: 1234 Exp: 56.25"},
        {"7", "3", 0.29f, "Money: 7 Exp: 3.29"},
        {"7", "3", 0.05f, "Money: 7 Exp: 3.05"},
        // Just short of a whole point it stays in this one, never reading as 4.00 or 31.00.
        {"7", "3", 0.999f, "Money: 7 Exp: 3.99"},
        {"123456789012345678901234567890", "98765432109876543210", 0.5f,
         "Money: 123456789012345678901234567890 Exp: 98765432109876543210.50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Testing::MoneyAndExperienceText(BigInteger(c.money, 10), BigInteger(c.experience, 10),
                                                  c.fraction),
                  c.text);
    }
}

TEST(TestingTest, TheCounterShowsTheRealRateAtEveryTimeScale) {
    const struct {
        float timeScale;
        float smoothedDeltaTime;
        const char* text;
    } cases[] = {
        {1, 1.0f / 60, "60"},
        {1, 1.0f / 30, "30"},
        {1, 1.0f / 45.5f, "45"},
        // Super speed: game time runs four times as fast as the frames.
        {4, 4.0f / 60, "60"},
        {1, 0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Testing::FpsText(c.timeScale, c.smoothedDeltaTime), c.text);
}

}  // namespace
}  // namespace game
