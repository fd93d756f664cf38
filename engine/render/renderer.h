#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture;

// Draws textured quads and filled rectangles into the window (or the offscreen screen of a
// headless run). Screen space: pixels, origin top left, y down.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The whole output (window or offscreen screen), in pixels.
    virtual Vector2 OutputSize() const = 0;
    // The part of the output that drawing goes to: from now on every position is from its top
    // left and every picture is clipped to it (SetClip's rectangles too). Clear still fills the
    // whole output and a screenshot still takes it all. The whole output until set.
    virtual void SetViewport(const PixelRect& area) = 0;
    virtual void Clear(Color color) = 0;
    // A PNG file; null (with a log line) when it cannot be read.
    virtual std::shared_ptr<Texture> LoadTexture(const std::string& path) = 0;
    // A copy of the pixels of `surface`, which stays the caller's.
    virtual std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface) = 0;
    // LoadTexture, once per path for the life of this renderer (the art of the atlas).
    std::shared_ptr<Texture> CachedTexture(const std::string& path);
    // Anti-aliased text of one line in one colour; null for empty text.
    std::shared_ptr<Texture> RenderText(TTF_Font* font, std::string_view utf8, Color color);
    // `source` null means the whole texture. `angle` in degrees clockwise around `pivot`, given
    // in pixels from the destination's top left.
    virtual void DrawTexture(const Texture& texture, const Rect* source, const Rect& destination, Color tint,
                             float angle = 0, Vector2 pivot = {}, bool flipX = false, bool flipY = false) = 0;
    virtual void FillRect(const Rect& rect, Color color) = 0;
    virtual void SetClip(const Rect* rect) = 0;
    // Writes what has been drawn so far in this frame as a PNG; false (with a log line) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual void Present() = 0;
    // Whether Present waits for the display's refresh; backends without one ignore it.
    virtual void SetVSync(bool /*on*/) {}

protected:
    // Backends free the cached textures before their own device goes away.
    void ReleaseCachedTextures() { _cached.clear(); }

private:
    std::unordered_map<std::string, std::shared_ptr<Texture>> _cached;
};

// The SDL backend: hardware accelerated when present, software otherwise (always software in
// headless runs, so screenshots need no display).
class SdlRenderer : public Renderer {
public:
    SdlRenderer(SDL_Window* window, bool software);
    ~SdlRenderer() override;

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
    void SetVSync(bool on) override;

    SDL_Renderer* sdl() const { return _renderer; }
    // Whether the processor draws its pictures: SDL's software renderer, or OpenGL on a
    // rasteriser in software (a machine without a graphics card, a virtual display).
    bool DrawsInSoftware() const;

private:
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace engine
