#pragma once

#include <cstdint>

struct SDL_Texture;

namespace engine {

// A picture in the renderer's memory. Owns its SDL texture; the software backend derives its own
// kind that keeps pixels in memory instead.
class Texture {
public:
    Texture(SDL_Texture* texture, int width, int height)
        : _texture(texture), _width(width), _height(height) {}
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* sdl() const { return _texture; }
    int width() const { return _width; }
    int height() const { return _height; }
    // Frees what the texture keeps only to draw faster and can make again, such as prepared copies
    // not drawn lately; `frame` counts the frames its renderer has shown. Whether it freed any.
    virtual bool Trim(uint64_t /*frame*/) { return false; }

private:
    SDL_Texture* _texture;
    int _width;
    int _height;
};

}  // namespace engine
