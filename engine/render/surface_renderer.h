#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/renderer.h"

struct SDL_Surface;
struct SDL_Window;

namespace engine {

// The software backend. It draws into a surface in memory: the window's, or one of its own for
// screenshots and benchmarks without a window. Pictures stay pixels (flat art as runs of equal
// pixels); each size, tint and flip a picture is shown at is prepared once (filtered down from
// the 1080-wide art, run-length encoded), so a frame of unchanged sprites costs plain blits, which
// SDL's generic software renderer cannot offer for scaled or tinted copies.
class SurfaceRenderer : public Renderer {
public:
    // Draws into the window's surface and shows it on Present.
    explicit SurfaceRenderer(SDL_Window* window);
    // Draws into a surface of its own.
    SurfaceRenderer(int width, int height);
    ~SurfaceRenderer() override;
    SurfaceRenderer(const SurfaceRenderer&) = delete;
    SurfaceRenderer& operator=(const SurfaceRenderer&) = delete;

    Vector2 OutputSize() const override;
    void SetViewport(const PixelRect& area) override;
    void Clear(Color color) override;
    std::shared_ptr<Texture> LoadTexture(const std::string& path) override;
    std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface) override;
    void DrawTexture(const Texture& texture, const Rect* source, const Rect& destination, Color tint,
                     float angle, Vector2 pivot, bool flipX, bool flipY) override;
    void FillRect(const Rect& rect, Color color) override;
    void SetClip(const Rect* rect) override;
    bool SaveScreenshot(const std::string& path) override;
    void Present() override;

private:
    // The surface drawn into: the output, or a view of the viewport's pixels inside it.
    SDL_Surface* Target();

    SDL_Window* _window = nullptr;
    SDL_Surface* _own = nullptr;
    SDL_Surface* _output = nullptr;
    std::optional<PixelRect> _viewport;
    // Shares the output's pixels, row by row, so whatever is drawn into it lands in the viewport
    // exactly as it would on a screen of the viewport's size; its own clip keeps pictures inside.
    SDL_Surface* _view = nullptr;
    SDL_Surface* _target = nullptr;
};

}  // namespace engine
