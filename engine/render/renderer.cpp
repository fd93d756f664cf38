#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

Texture::~Texture() {
    if (texture_) SDL_DestroyTexture(texture_);
}

namespace {
SDL_FRect ToSdl(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}
}  // namespace

std::shared_ptr<Texture> Renderer::RenderText(TTF_Font* font, std::string_view utf8, Color color) {
    if (utf8.empty() || !font) return nullptr;
    const std::string text(utf8);
    const SDL_Color c{Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                      Color::ToByte(color.a)};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), c);
    if (!surface) {
        Log::Error(std::string("Could not render text: ") + TTF_GetError());
        return nullptr;
    }
    auto texture = CreateTexture(surface);
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> Renderer::CachedTexture(const std::string& path) {
    auto it = cached_.find(path);
    if (it != cached_.end()) return it->second;
    return cached_[path] = LoadTexture(path);
}

SdlRenderer::SdlRenderer(SDL_Window* window, bool software) {
    // Art is drawn at the 1080-wide reference and shown smaller, so it is filtered, not picked.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!software)
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("Could not create a renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    ReleaseCachedTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

Vector2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer_, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                           Color::ToByte(color.a));
    SDL_RenderClear(renderer_);
}

std::shared_ptr<Texture> SdlRenderer::LoadTexture(const std::string& path) {
    SDL_Texture* texture = IMG_LoadTexture(renderer_, path.c_str());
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
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) {
        Log::Error(std::string("Could not create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(texture, surface->w, surface->h);
}

void SdlRenderer::DrawTexture(const Texture& texture, const Rect* source, const Rect& destination, Color tint,
                              float angle, Vector2 pivot, bool flipX, bool flipY) {
    SDL_SetTextureColorMod(texture.sdl(), Color::ToByte(tint.r), Color::ToByte(tint.g),
                           Color::ToByte(tint.b));
    SDL_SetTextureAlphaMod(texture.sdl(), Color::ToByte(tint.a));
    SDL_Rect src;
    if (source) {
        src = {static_cast<int>(source->x), static_cast<int>(source->y), static_cast<int>(source->width),
               static_cast<int>(source->height)};
    }
    const SDL_FRect dst = ToSdl(destination);
    const SDL_FPoint center{pivot.x, pivot.y};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture.sdl(), source ? &src : nullptr, &dst, angle, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::FillRect(const Rect& rect, Color color) {
    SDL_SetRenderDrawColor(renderer_, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                           Color::ToByte(color.a));
    const SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::SetClip(const Rect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{static_cast<int>(rect->x), static_cast<int>(rect->y), static_cast<int>(rect->width),
                     static_cast<int>(rect->height)};
    SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels,
                                   surface->pitch) == 0;
    if (ok) ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("Could not write the screenshot '" + path + "': " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

void SdlRenderer::Present() {
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
