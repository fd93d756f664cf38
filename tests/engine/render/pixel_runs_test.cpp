#include "engine/render/pixel_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Four rows of six pixels, two to spare at each row's end (the stride a surface's pitch gives):
// a plain row, runs of two, a row of different pixels, and a plain area in the lower right.
constexpr int WIDTH = 6, HEIGHT = 4, STRIDE = 8;
const std::vector<uint32_t> PICTURE = {
    7, 7, 7, 7, 7, 7, 0, 0,  //
    1, 1, 2, 2, 3, 3, 0, 0,  //
    1, 2, 3, 4, 5, 6, 0, 0,  //
    9, 9, 8, 5, 5, 5, 0, 0,  //
};

std::optional<PixelRuns> Encode(size_t limit) {
    return PixelRuns::Encode(
        WIDTH, HEIGHT,
        [](int y, uint32_t* out) {
            const auto* row = &PICTURE[static_cast<size_t>(y * STRIDE)];
            std::copy(row, row + WIDTH, out);
        },
        limit);
}

TEST(PixelRuns, EverySpanOfEveryRowReadsBackAsItWas) {
    const auto runs = Encode(1 << 20);
    ASSERT_TRUE(runs);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            for (int count = 1; x + count <= WIDTH; ++count) {
                std::vector<uint32_t> out(static_cast<size_t>(count));
                runs->Read(y, x, count, out.data());
                const auto* row = &PICTURE[static_cast<size_t>(y * STRIDE + x)];
                EXPECT_EQ(out, std::vector<uint32_t>(row, row + count)) << "row " << y << " from " << x;
            }
        }
    }
}

TEST(PixelRuns, AnAreaIsUniformOnlyWhenEveryRowOfItIsOneRunOfTheSamePixel) {
    const auto runs = Encode(1 << 20);
    ASSERT_TRUE(runs);
    struct Case {
        int x, y, width, height;
        std::optional<uint32_t> pixel;
    };
    for (const Case& c :
         {Case{0, 0, 6, 1, 7}, Case{2, 1, 2, 1, 2}, Case{3, 3, 3, 1, 5}, Case{1, 1, 2, 1, {}},
          Case{0, 0, 6, 2, {}}, Case{0, 1, 1, 2, 1}, Case{0, 1, 1, 3, {}}, Case{0, 0, 0, 1, {}}}) {
        EXPECT_EQ(runs->Uniform(c.x, c.y, c.width, c.height), c.pixel)
            << c.x << "," << c.y << " " << c.width << "x" << c.height;
    }
}

TEST(PixelRuns, RunsLargerThanTheLimitAreNotKept) {
    const auto runs = Encode(1 << 20);
    ASSERT_TRUE(runs);
    EXPECT_TRUE(Encode(runs->bytes()));
    EXPECT_FALSE(Encode(runs->bytes() - 1));
}

}  // namespace
}  // namespace engine
