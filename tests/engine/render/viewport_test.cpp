#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/surface_renderer.h"

namespace engine {
namespace {

constexpr Uint32 BACKGROUND = 0x102030, RED = 0xFF0000, GREEN = 0x00FF00;

// Both backends, each on a window of its own of the offscreen driver: a screen three pixels wide at
// x = 4 in a window twelve wide. What is drawn lands inside it, from its top left; the bands beside
// it keep the background; the screenshot is the whole window.
TEST(Viewport, DrawingLandsInsideTheViewportAndTheScreenshotTakesTheWholeOutput) {
    // As in a headless run: the window's surface is plain memory, with no graphics driver behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const std::function<std::unique_ptr<Renderer>(SDL_Window*)> backends[] = {
        [](SDL_Window* window) { return std::make_unique<SurfaceRenderer>(window); },
        [](SDL_Window* window) { return std::make_unique<SdlRenderer>(window, true); },
    };
    for (size_t backend = 0; backend < std::size(backends); ++backend) {
        SCOPED_TRACE("backend " + std::to_string(backend));
        SDL_Window* window = SDL_CreateWindow("viewport", 0, 0, 12, 4, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        {
            std::unique_ptr<Renderer> renderer = backends[backend](window);
            renderer->SetViewport({4, 0, 3, 4});
            EXPECT_EQ(renderer->OutputSize(), (Vector2{12, 4}));
            renderer->Clear(Color::FromRgb(BACKGROUND));
            renderer->FillRect({-10, -10, 100, 100}, Color::FromRgb(RED));
            // A clip that reaches past the viewport's left edge is cut at it.
            const Rect clip{-3, 0, 4, 2};
            renderer->SetClip(&clip);
            renderer->FillRect({-10, -10, 100, 100}, Color::FromRgb(GREEN));
            renderer->SetClip(nullptr);

            const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                               ("stratum-viewport-test-" + std::to_string(backend) + ".png");
            ASSERT_TRUE(renderer->SaveScreenshot(path.string()));
            SDL_Surface* loaded = IMG_Load(path.string().c_str());
            std::filesystem::remove(path);
            ASSERT_NE(loaded, nullptr);
            SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
            SDL_FreeSurface(loaded);
            ASSERT_NE(shot, nullptr);
            EXPECT_EQ((std::pair{shot->w, shot->h}), (std::pair{12, 4}));
            for (int y = 0; y < 4; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) +
                                                                  y * shot->pitch);
                for (int x = 0; x < 12; ++x) {
                    const Uint32 expected = x < 4 || x >= 7 ? BACKGROUND : x == 4 && y < 2 ? GREEN : RED;
                    EXPECT_EQ(row[x] & 0xFFFFFF, expected) << "pixel " << x << ", " << y;
                }
            }
            SDL_FreeSurface(shot);
        }
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
