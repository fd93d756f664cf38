#include "engine/render/surface_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/render/texture.h"

namespace engine {
namespace {

// Two pieces that share an edge on a half pixel, the second one's left edge given exactly and the
// first one's right edge as x + width with the float error that sums carry: the pieces of a
// sliced frame at a screen scale such as 450 / 1080. No column between them may stay empty.
TEST(SurfaceRenderer, PiecesThatMeetOnAHalfPixelLeaveNoGap) {
    SurfaceRenderer renderer(64, 8);
    renderer.Clear(Color{0, 0, 0});
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    const std::shared_ptr<Texture> texture = renderer.CreateTexture(white);
    SDL_FreeSurface(white);

    const float shared = 20.5f;
    const float left = 3.3f;
    const float width = std::nextafter(shared - left, 0.0f);
    ASSERT_LT(left + width, shared);
    renderer.DrawTexture(*texture, nullptr, {left, 0, width, 8}, Color{1, 1, 1}, 0, {}, false, false);
    renderer.DrawTexture(*texture, nullptr, {shared, 0, 10, 8}, Color{1, 1, 1}, 0, {}, false, false);

    const std::filesystem::path path = std::filesystem::temp_directory_path() / "stratum-seam-test.png";
    ASSERT_TRUE(renderer.SaveScreenshot(path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    std::filesystem::remove(path);
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    const auto* row = static_cast<const Uint32*>(shot->pixels) + 4 * shot->pitch / 4;
    for (int x = 3; x < 31; ++x) EXPECT_EQ(row[x] & 0xFFFFFF, 0xFFFFFFu) << "column " << x;
    SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace engine
