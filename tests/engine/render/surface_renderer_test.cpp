#include "engine/render/surface_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {
namespace {

// The renderer's whole output as ARGB pixels, row after row.
std::vector<Uint32> Shot(SurfaceRenderer& renderer) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("stratum-shot-" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(renderer.SaveScreenshot(path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    std::filesystem::remove(path);
    if (!loaded) return {};
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::vector<Uint32> pixels;
    for (int y = 0; y < shot->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) + y * shot->pitch);
        pixels.insert(pixels.end(), row, row + shot->w);
    }
    SDL_FreeSurface(shot);
    return pixels;
}

// A PNG of the art in a folder of its own, removed at the end.
class ArtFile {
public:
    // `paint` gives each pixel's ARGB.
    ArtFile(int width, int height, const std::function<Uint32(int, int)>& paint) {
        std::string pattern = (std::filesystem::temp_directory_path() / "stratum-art-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(art->pixels) + y * art->pitch)[x] = paint(x, y);
        EXPECT_EQ(IMG_SavePNG(art, path().c_str()), 0);
        SDL_FreeSurface(art);
    }
    ~ArtFile() { std::filesystem::remove_all(_folder); }
    std::string path() const { return (_folder / "art.png").string(); }

private:
    std::filesystem::path _folder;
};

Uint32 Gradient(int x, int y) {
    return 0xC0000000u | static_cast<Uint32>(x * 4) << 16 | static_cast<Uint32>(y * 4) << 8 | 0x40;
}

// More frames than a picture keeps anything it can make again.
constexpr int LONG_AFTER = 300;

void Frames(SurfaceRenderer& renderer, int count) {
    for (int i = 0; i < count; ++i) renderer.Present();
}

// The art's pixels are let go while nothing new is prepared from them, and read again for a new
// size: the picture must come out exactly as a renderer that never let them go draws it.
TEST(SurfaceRenderer, ArtReadAgainForANewSizeDrawsAsTheFirstReading) {
    ArtFile art(64, 48, Gradient);
    SurfaceRenderer fresh(80, 60);
    fresh.Clear(Color{0, 0, 0});
    fresh.DrawTexture(*fresh.LoadTexture(art.path()), nullptr, {3, 5, 37, 29}, Color{1, 1, 1}, 0, {}, false,
                      true);

    SurfaceRenderer renderer(80, 60);
    const std::shared_ptr<Texture> texture = renderer.CachedTexture(art.path());
    renderer.DrawTexture(*texture, nullptr, {0, 0, 20, 15}, Color{1, 1, 1}, 0, {}, false, false);
    Frames(renderer, LONG_AFTER);
    renderer.Clear(Color{0, 0, 0});
    renderer.DrawTexture(*texture, nullptr, {3, 5, 37, 29}, Color{1, 1, 1}, 0, {}, false, true);
    EXPECT_EQ(Shot(renderer), Shot(fresh));
}

// A file gone while the game runs costs the sizes not yet prepared, not the game: those already
// prepared still draw.
TEST(SurfaceRenderer, ArtGoneFromTheDiskDrawsWhatIsPreparedAndNothingNew) {
    std::shared_ptr<Texture> texture;
    SurfaceRenderer renderer(40, 40);
    {
        ArtFile art(16, 16, Gradient);
        texture = renderer.CachedTexture(art.path());
        renderer.DrawTexture(*texture, nullptr, {0, 0, 8, 8}, Color{1, 1, 1}, 0, {}, false, false);
    }
    Frames(renderer, LONG_AFTER);
    renderer.Clear(Color{0, 0, 0});
    renderer.DrawTexture(*texture, nullptr, {0, 0, 8, 8}, Color{1, 1, 1}, 0, {}, false, false);
    renderer.DrawTexture(*texture, nullptr, {10, 10, 20, 20}, Color{1, 1, 1}, 0, {}, false, false);
    const std::vector<Uint32> pixels = Shot(renderer);
    EXPECT_NE(pixels[4 * 40 + 4] & 0xFFFFFF, 0u);
    EXPECT_EQ(pixels[20 * 40 + 20] & 0xFFFFFF, 0u);
}

// The cache keeps a picture while frames draw it or someone holds it, so there is one copy of
// each, and lets it go once neither has been so for a while (a closed panel's frame).
TEST(SurfaceRenderer, CacheLetsGoOfPicturesNoLongerDrawn) {
    ArtFile drawn(8, 8, Gradient), held(8, 8, Gradient), closed(8, 8, Gradient);
    SurfaceRenderer renderer(16, 16);
    const std::weak_ptr<Texture> drawnTexture = renderer.CachedTexture(drawn.path());
    const std::shared_ptr<Texture> heldTexture = renderer.CachedTexture(held.path());
    const std::weak_ptr<Texture> closedTexture = renderer.CachedTexture(closed.path());
    for (uint64_t frame = 0; frame <= Renderer::UNUSED_PICTURE_FRAMES + 1; ++frame) {
        renderer.DrawTexture(*renderer.CachedTexture(drawn.path()), nullptr, {0, 0, 4, 4}, Color{1, 1, 1}, 0,
                             {}, false, false);
        renderer.Present();
    }
    EXPECT_TRUE(closedTexture.expired());
    EXPECT_EQ(renderer.CachedTexture(drawn.path()), drawnTexture.lock());
    EXPECT_EQ(renderer.CachedTexture(held.path()), heldTexture);
}

// A picture of one colour is drawn band by band: every row the clip lets through is covered, the
// last, partial band included, and nothing outside the clip.
TEST(SurfaceRenderer, OneColourPictureCoversExactlyItsClippedArea) {
    ArtFile art(16, 16, [](int, int) { return 0xB8140C07u; });
    SurfaceRenderer renderer(50, 90);
    renderer.Clear(Color{0, 0, 0});
    const Rect clip{5, 7, 40, 69};
    renderer.SetClip(&clip);
    renderer.DrawTexture(*renderer.LoadTexture(art.path()), nullptr, {-100, -300, 740, 2830}, Color{1, 1, 1},
                         0, {}, false, false);
    renderer.SetClip(nullptr);
    const std::vector<Uint32> pixels = Shot(renderer);
    const Uint32 inside = pixels[7 * 50 + 5] & 0xFFFFFF;
    EXPECT_NE(inside, 0u);
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 50; ++x) {
            const bool clipped = x >= 5 && x < 45 && y >= 7 && y < 76;
            ASSERT_EQ(pixels[y * 50 + x] & 0xFFFFFF, clipped ? inside : 0u) << x << "," << y;
        }
    }
}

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
