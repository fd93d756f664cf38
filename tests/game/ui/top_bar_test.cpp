#include "game/ui/top_bar.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/foundation/big_integer.h"
#include "game/foundation/displayed_amount.h"

namespace game {
namespace {

struct RateCase {
    const char* incomeOver10000Seconds;
    float timeScale;
    std::string rate;
};

class MoneyProfitRateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(MoneyProfitRateTest, IsTheIncomePerRealSecond) {
    const RateCase& c = GetParam();
    EXPECT_EQ(TopBar::MoneyProfitRateText(BigInteger(c.incomeOver10000Seconds, 10), c.timeScale),
              c.rate + " <sprite name=\"Money\">/s");
}

std::string Suffixed(const char* head, const char* suffix) {
    return head + DisplayedAmount::GetSmallerLetter(suffix);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoneyProfitRateTest,
                         ::testing::Values(
                             // No tunnel earns.
                             RateCase{"0", 1, "0.00"}, RateCase{"0", 4, "0.00"},
                             // Small rates keep their decimals; super speed shows what a real second brings.
                             RateCase{"4567", 1, "0.46"}, RateCase{"30760", 1, "3.1"},
                             RateCase{"2000000", 1, "200"}, RateCase{"2000000", 2, "400"},
                             RateCase{"2000000", 4, "800"},
                             // Both sides of the 64-bit limit show the same rate.
                             RateCase{"9223372036854775807", 1, Suffixed("922", "ab")},
                             RateCase{"9223372036854775808", 1, Suffixed("922", "ab")},
                             // Far past it the whole-number path keeps every digit it shows, and takes the
                             // time scale as a whole number, halves to even.
                             RateCase{"123456789012345678901234567890", 1, Suffixed("12", "af")},
                             RateCase{"123456789012345678901234567890", 4, Suffixed("49", "af")},
                             RateCase{"10000000000000000000000000", 2.5f, Suffixed("2", "ae")},
                             RateCase{"10000000000000000000000000", 3.5f, Suffixed("4", "ae")}));

}  // namespace
}  // namespace game
