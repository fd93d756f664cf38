#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/texture.h"

namespace engine {

Texture::~Texture() {
    if (_texture) SDL_DestroyTexture(_texture);
}

namespace {
SDL_FRect ToSdl(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}
}  // namespace

std::shared_ptr<Texture> Renderer::RenderText(TTF_Font* font, std::string_view utf8, Color color) {
    if (utf8.empty() || !font) return nullptr;
    // A string_view need not end in a zero byte, which SDL_ttf relies on, hence the copy.
    const std::string text(utf8);
    const SDL_Color c{Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                      Color::ToByte(color.a)};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), c);
    if (!surface) {
        Log::Error(std::string("Could not render text: ") + TTF_GetError());
        return nullptr;
    }
    auto texture = CreateTexture(surface);
    // The texture has its own copy of the pixels, so the surface goes whether or not CreateTexture
    // succeeded.
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> Renderer::CachedTexture(const std::string& path) {
    auto it = _cached.find(path);
    if (it == _cached.end()) it = _cached.emplace(path, CachedPicture{LoadTexture(path)}).first;
    it->second.lastDrawn = _frame;
    return it->second.texture;
}

void Renderer::EndFrame() {
    // A picture someone still holds stays in the cache, so that there is never a second copy of it.
    _freed |= std::erase_if(_cached, [this](const auto& entry) {
                  const CachedPicture& cached = entry.second;
                  return cached.lastDrawn + UNUSED_PICTURE_FRAMES < _frame && cached.texture.use_count() <= 1;
              }) > 0;
    for (auto& [path, cached] : _cached)
        if (cached.texture && cached.texture->Trim(_frame)) _freed = true;
    if (++_frame % RETURN_FREED_MEMORY_FRAMES == 0 && _freed) {
        Platform::ReturnFreedMemory();
        _freed = false;
    }
}

SdlRenderer::SdlRenderer(SDL_Window* window, bool software) {
    // Art is drawn at the 1080-wide reference and shown smaller, so it is filtered, not picked.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!software)
        _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Reached both when software was asked for and when no accelerated renderer could be made.
    if (!_renderer) _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) throw std::runtime_error(std::string("Could not create a renderer: ") + SDL_GetError());
    // Applies to FillRect, whose alpha would otherwise be ignored; textures get a blend mode of
    // their own when created.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::DrawsInSoftware() const {
    SDL_RendererInfo info;
    // A renderer that cannot be queried counts as software.
    if (SDL_GetRendererInfo(_renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return true;
    // The prefix also covers "opengles" and "opengles2". Other backends, such as Direct3D or
    // Metal, are taken as hardware without a further look.
    if (std::string_view(info.name).rfind("opengl", 0) != 0) return false;
    // The renderer's context is current: its driver names itself. Mesa's rasterisers on the
    // processor are llvmpipe and softpipe; others say "software".
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!name) return false;
    std::string driver(reinterpret_cast<const char*>(name));
    // Lower case lets one spelling match "Software" too; the cast is needed because tolower is
    // undefined for negative values.
    for (char& c : driver) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return driver.find("llvmpipe") != std::string::npos || driver.find("softpipe") != std::string::npos ||
           driver.find("software") != std::string::npos;
}

SdlRenderer::~SdlRenderer() {
    // The cache belongs to the base class, which is destroyed after this body; by then SDL would
    // already have freed the textures with the renderer.
    ReleaseCachedTextures();
    if (_renderer) SDL_DestroyRenderer(_renderer);
}

Vector2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::SetViewport(const PixelRect& area) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    const SDL_Rect r{area.x, area.y, area.width, area.height};
    // Null is SDL's way of selecting the whole output.
    SDL_RenderSetViewport(_renderer, area == PixelRect{0, 0, w, h} ? nullptr : &r);
}

// SDL clears the whole output whatever the viewport.
void SdlRenderer::Clear(Color color) {
    SDL_SetRenderDrawColor(_renderer, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                           Color::ToByte(color.a));
    SDL_RenderClear(_renderer);
}

std::shared_ptr<Texture> SdlRenderer::LoadTexture(const std::string& path) {
    SDL_Texture* texture = IMG_LoadTexture(_renderer, path.c_str());
    if (!texture) {
        Log::Error("Could not load the picture '" + path + "': " + IMG_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return std::make_shared<Texture>(texture, w, h);
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    if (!texture) {
        Log::Error(std::string("Could not create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(texture, surface->w, surface->h);
}

void SdlRenderer::DrawTexture(const Texture& texture, const Rect* source, const Rect& destination, Color tint,
                              float angle, Vector2 pivot, bool flipX, bool flipY) {
    // Tint and alpha stay on the SDL texture, and a cached texture is shared, so both are set for
    // each draw; otherwise the previous user's tint would carry over.
    SDL_SetTextureColorMod(texture.sdl(), Color::ToByte(tint.r), Color::ToByte(tint.g),
                           Color::ToByte(tint.b));
    SDL_SetTextureAlphaMod(texture.sdl(), Color::ToByte(tint.a));
    SDL_Rect src;
    if (source) {
        // Source parts are whole pixels, with fractions cut off, while the destination keeps its
        // fractions.
        src = {static_cast<int>(source->x), static_cast<int>(source->y), static_cast<int>(source->width),
               static_cast<int>(source->height)};
    }
    const SDL_FRect dst = ToSdl(destination);
    const SDL_FPoint center{pivot.x, pivot.y};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(_renderer, texture.sdl(), source ? &src : nullptr, &dst, angle, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::FillRect(const Rect& rect, Color color) {
    SDL_SetRenderDrawColor(_renderer, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                           Color::ToByte(color.a));
    const SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(_renderer, &r);
}

void SdlRenderer::SetClip(const Rect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Position and size are cut separately: x 10.7 with width 20.9 becomes 10 and 20, so the clip
    // ends at 30 and not at 31.6.
    const SDL_Rect r{static_cast<int>(rect->x), static_cast<int>(rect->y), static_cast<int>(rect->width),
                     static_cast<int>(rect->height)};
    SDL_RenderSetClipRect(_renderer, &r);
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    // The same pixel format is requested from the read below, so the pixels land in the surface as
    // it expects them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    // The whole output, the bands beside the viewport included: pixels are read from the viewport.
    SDL_Rect viewport;
    SDL_RenderGetViewport(_renderer, &viewport);
    SDL_RenderSetViewport(_renderer, nullptr);
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels,
                                   surface->pitch) == 0;
    // Put back whether or not the read worked, so the rest of the frame is drawn where it was
    // before.
    SDL_RenderSetViewport(_renderer, &viewport);
    if (ok) ok = IMG_SavePNG(surface, path.c_str()) == 0;
    // SDL_image reports through SDL's own error text, so this one message serves both the read and
    // the PNG.
    if (!ok) Log::Error("Could not write the screenshot '" + path + "': " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

void SdlRenderer::Present() {
    SDL_RenderPresent(_renderer);
    EndFrame();
}

void SdlRenderer::SetVSync(bool on) {
    // A refusal is only logged, and drawing goes on at the current pace.
    if (SDL_RenderSetVSync(_renderer, on ? 1 : 0) != 0)
        Log::Info(std::string("The display's refresh cannot be ") + (on ? "followed" : "left") + ": " +
                  SDL_GetError());
}

}  // namespace engine
