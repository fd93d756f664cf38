#pragma once

#include <cstdint>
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
    // LoadTexture, once per path while the picture is drawn (the art of the atlas): a picture no
    // frame has drawn for UNUSED_PICTURE_FRAMES is let go at the end of a frame, so the pictures of
    // a panel or an ad leave memory soon after it closes, and are read again when it next opens.
    std::shared_ptr<Texture> CachedTexture(const std::string& path);
    static constexpr uint64_t UNUSED_PICTURE_FRAMES = 120;
    // How often what the pictures freed, if anything, is handed back to the system
    // (Platform::ReturnFreedMemory).
    static constexpr uint64_t RETURN_FREED_MEMORY_FRAMES = 600;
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
    // Backends call this once a frame is shown: it lets go of the pictures no longer drawn, gives
    // the others a chance to free what they keep for drawing (Texture::Trim) and counts the frame.
    void EndFrame();
    // Frames shown so far.
    uint64_t frame() const { return _frame; }

private:
    struct CachedPicture {
        std::shared_ptr<Texture> texture;
        uint64_t lastDrawn = 0;
    };
    std::unordered_map<std::string, CachedPicture> _cached;
    uint64_t _frame = 0;
    // Whether pictures freed anything since the freed memory last went back to the system.
    bool _freed = false;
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
