#pragma once

struct SDL_Texture;

namespace engine {

// A picture in the renderer's memory. Owns its SDL texture; the software backend derives its own
// kind that keeps pixels in memory instead.
class Texture {
public:
    Texture(SDL_Texture* texture, int width, int height)
        : texture_(texture), width_(width), height_(height) {}
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* sdl() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    SDL_Texture* texture_;
    int width_;
    int height_;
};

}  // namespace engine
