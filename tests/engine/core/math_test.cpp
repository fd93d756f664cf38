/*
 * Checks that Lerp blends between its ends and holds them for parameters outside 0 to 1.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace engine {
namespace {

TEST(LerpTest, ClampsItsParameter) {
    EXPECT_FLOAT_EQ(Lerp(3.75f, 5.0f, 0.5f), 4.375f);
    EXPECT_FLOAT_EQ(Lerp(3.75f, 5.0f, -1.0f), 3.75f);
    EXPECT_FLOAT_EQ(Lerp(3.75f, 5.0f, 2.0f), 5.0f);
}

}  // namespace
}  // namespace engine
