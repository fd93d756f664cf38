#include "engine/render/surface_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/pixel_runs.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

constexpr Uint32 PIXEL_FORMAT = SDL_PIXELFORMAT_ARGB8888;
// Copies unused for this many frames go, all but the KEPT_VARIANTS drawn last: the sizes and tints
// a picture is shown at for long are few (a 9-slice frame needs nine per size) and stay, so a big
// picture is not prepared again each time the view comes back to it, while a tween that scales or
// fades makes a new one every frame, and those leave soon after it ends.
constexpr uint64_t VARIANT_LIFETIME = 120;
constexpr size_t KEPT_VARIANTS = 9;
constexpr size_t MAXIMUM_VARIANTS = 256;
// Art that is not flat enough to keep as runs of pixels needs its own pixels only to prepare
// copies: once none has been made for this many frames they are freed, and read from the file
// again if another size or tint is asked for; a tween keeps them while it runs. Big pictures (the
// rock, the ad's backdrop) are shown at steady sizes, and their pixels go at the end of the frame
// that prepared their copies, so that the first frames of the game never hold them all at once.
constexpr uint64_t SOURCE_LIFETIME = 120;
constexpr int BIG_PICTURE_PIXELS = 512 * 512;
// A picture of one colour is prepared as a band this many rows high and drawn band after band.
constexpr int UNIFORM_BAND_ROWS = 16;

// Everything that decides the pixels of a prepared copy. The position on screen is left out, so a
// picture that only moves keeps using the same copy.
struct VariantKey {
    SDL_Rect source;
    int width, height;
    Uint32 tint;
    // encoded is false for copies that are read pixel by pixel: those for rotated drawing and the
    // resized ones that tints start from.
    bool flipX, flipY, encoded;
    bool operator==(const VariantKey& o) const {
        return source.x == o.source.x && source.y == o.source.y && source.w == o.source.w &&
               source.h == o.source.h && width == o.width && height == o.height && tint == o.tint &&
               flipX == o.flipX && flipY == o.flipY && encoded == o.encoded;
    }
};

SDL_Surface* ToArgb(SDL_Surface* surface) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, PIXEL_FORMAT, 0);
    if (!argb) {
        Log::Error(std::string("Could not convert a picture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_BLEND);
    return argb;
}

// The pixels of art as read from its file: opaque art stays three bytes a pixel (it is only read
// to prepare copies, and a converted copy would hold the picture twice while it is made), the rest
// becomes ARGB. Takes `loaded`.
SDL_Surface* ArtPixels(SDL_Surface* loaded) {
    if (loaded->format->format == SDL_PIXELFORMAT_RGB24) return loaded;
    SDL_Surface* argb = ToArgb(loaded);
    SDL_FreeSurface(loaded);
    return argb;
}

// Where a copy's pixels are read from, as ARGB: a surface that is not run-length encoded (ARGB or
// opaque RGB), or the runs of a compact picture.
struct Rows {
    SDL_Surface* surface = nullptr;
    const PixelRuns* runs = nullptr;

    explicit operator bool() const { return surface || runs; }
    // Pixels x to x + count of row y into `out`.
    void Read(int y, int x, int count, Uint32* out) const {
        if (runs) return runs->Read(y, x, count, out);
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        if (surface->format->format == SDL_PIXELFORMAT_RGB24) {
            for (const Uint8* p = row + x * 3; count-- > 0; p += 3)
                *out++ = 0xFF000000u | Uint32{p[0]} << 16 | Uint32{p[1]} << 8 | p[2];
            return;
        }
        const auto* pixels = reinterpret_cast<const Uint32*>(row) + x;
        std::copy(pixels, pixels + count, out);
    }
};

// The runs of a picture's pixels, when they take at most a quarter of its size as ARGB.
std::optional<PixelRuns> CompactForm(SDL_Surface* pixels) {
    const Rows rows{pixels, nullptr};
    const size_t size = static_cast<size_t>(pixels->w) * pixels->h * sizeof(Uint32);
    return PixelRuns::Encode(
        pixels->w, pixels->h, [&rows, pixels](int y, uint32_t* out) { rows.Read(y, 0, pixels->w, out); },
        size / 4);
}

// A picture as pixels (ARGB with straight alpha, or opaque RGB) and the copies prepared for drawing.
class SurfaceTexture : public Texture {
public:
    // A picture of the art, read from `path` on `frame`: it lives long and is drawn often, so its
    // copies are run-length encoded. Flat art is kept as runs of its pixels, which are small and
    // always at hand; other art keeps its pixels only while copies are being made.
    SurfaceTexture(SDL_Surface* pixels, std::string path, uint64_t frame)
        : Texture(nullptr, pixels->w, pixels->h),
          _path(std::move(path)),
          _pixels(pixels),
          _encode(true),
          _runs(CompactForm(pixels)),
          _lastPrepared(frame) {
        if (_runs) {
            _uniform = _runs->Uniform(0, 0, width(), height());
            SDL_FreeSurface(_pixels);
            _pixels = nullptr;
        }
    }
    // A picture made at run time (a text's): it may last one frame, where encoding would cost more
    // than it saves, and it has no file to be read again from.
    explicit SurfaceTexture(SDL_Surface* pixels)
        : Texture(nullptr, pixels->w, pixels->h), _pixels(pixels), _encode(false) {}
    ~SurfaceTexture() override {
        for (auto& v : _variants) SDL_FreeSurface(v.surface);
        if (_pixels) SDL_FreeSurface(_pixels);
    }

    SDL_Surface* Variant(const VariantKey& key, uint64_t frame) const;
    bool Trim(uint64_t frame) override;
    const std::optional<Uint32>& uniform() const { return _uniform; }

private:
    struct Prepared {
        VariantKey key;
        SDL_Surface* surface;
        uint64_t lastUsed;
    };
    SDL_Surface* Prepare(const VariantKey& key) const;
    SDL_Surface* Resampled(const Rows& source, const VariantKey& key) const;
    // The art's pixels: its runs, or its pixels read again from the file when they were let go;
    // none when that fails.
    Rows Source() const;
    // The one colour of the area when it has one and it is opaque or clear: a copy of it at any size
    // has that colour, and needs no resampling.
    std::optional<Uint32> PlainArea(const SDL_Rect& area) const;

    std::string _path;
    mutable SDL_Surface* _pixels;
    bool _encode;
    std::optional<PixelRuns> _runs;
    std::optional<Uint32> _uniform;
    mutable std::vector<Prepared> _variants;
    mutable uint64_t _lastFrame = 0;
    mutable uint64_t _lastPrepared = 0;
    mutable bool _unreadable = false;
};

Rows SurfaceTexture::Source() const {
    if (_runs) return {nullptr, &*_runs};
    if (_pixels || _path.empty() || _unreadable) return {_pixels, nullptr};
    SDL_Surface* loaded = IMG_Load(_path.c_str());
    // Once is enough: the sizes already prepared still draw, and a new size would ask every frame.
    _unreadable = !loaded;
    if (!loaded) {
        Log::Error("Could not read the picture '" + _path + "' again: " + IMG_GetError());
        return {};
    }
    _pixels = ArtPixels(loaded);
    // Everything was laid out by the size first read: a file changed under a running game must not
    // change it.
    if (_pixels && (_pixels->w != width() || _pixels->h != height())) {
        Log::Error("The picture '" + _path + "' changed size while the game ran.");
        SDL_FreeSurface(_pixels);
        _pixels = nullptr;
        _unreadable = true;
    }
    return {_pixels, nullptr};
}

std::optional<Uint32> SurfaceTexture::PlainArea(const SDL_Rect& area) const {
    if (!_runs) return std::nullopt;
    const auto pixel = _runs->Uniform(area.x, area.y, area.w, area.h);
    if (!pixel || ((*pixel >> 24) != 0xFF && (*pixel >> 24) != 0)) return std::nullopt;
    return pixel;
}

bool SurfaceTexture::Trim(uint64_t frame) {
    const size_t variants = _variants.size();
    if (_variants.size() > KEPT_VARIANTS) {
        std::vector<uint64_t> uses;
        uses.reserve(_variants.size());
        for (const Prepared& v : _variants) uses.push_back(v.lastUsed);
        std::nth_element(uses.begin(), uses.begin() + (KEPT_VARIANTS - 1), uses.end(), std::greater<>());
        const uint64_t keptFrom = uses[KEPT_VARIANTS - 1];
        std::erase_if(_variants, [frame, keptFrom](const Prepared& v) {
            if (v.lastUsed >= keptFrom || v.lastUsed + VARIANT_LIFETIME >= frame) return false;
            SDL_FreeSurface(v.surface);
            return true;
        });
    }
    const uint64_t lifetime = width() * height() >= BIG_PICTURE_PIXELS ? 0 : SOURCE_LIFETIME;
    if (_pixels && !_path.empty() && _lastPrepared + lifetime < frame) {
        SDL_FreeSurface(_pixels);
        _pixels = nullptr;
        return true;
    }
    return _variants.size() != variants;
}

// One row or column resampled from n to m samples of 4 premultiplied channels: area averages when
// shrinking (so thin lines of the 1080-wide art fade rather than vanish), linear when growing.
void Resample1D(const float* src, int n, size_t srcStride, float* dst, int m, size_t dstStride) {
    if (m == n) {
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 4; ++c) dst[i * dstStride + c] = src[i * srcStride + c];
        return;
    }
    // Source samples per output sample. Going from 5 to 2 gives 2.5: output 0 covers 0 to 2.5 with
    // weights 1, 1, 0.5 and output 1 covers 2.5 to 5 with weights 0.5, 1, 1.
    const double ratio = static_cast<double>(n) / m;
    for (int i = 0; i < m; ++i) {
        float out[4] = {0, 0, 0, 0};
        if (m < n) {
            const double begin = i * ratio, end = (i + 1) * ratio;
            // The test against n matters when rounding puts the last end slightly above n; without
            // it the loop would read past the row.
            for (int j = static_cast<int>(begin); j < n && j < end; ++j) {
                const float w = static_cast<float>(std::min<double>(end, j + 1) - std::max<double>(begin, j));
                for (int c = 0; c < 4; ++c) out[c] += src[j * srcStride + c] * w;
            }
            // The weights add up to the ratio, so this division turns the sum into an average.
            for (float& v : out) v /= static_cast<float>(ratio);
        } else {
            // Lines up the centres of samples rather than their left edges. Going from 2 to 4, the
            // outputs fall at -0.25, 0.25, 0.75 and 1.25, and the clamp makes the outer two repeat
            // the edge samples.
            const double x = std::clamp((i + 0.5) * ratio - 0.5, 0.0, n - 1.0);
            const int j = static_cast<int>(x);
            const int k = std::min(j + 1, n - 1);
            const float t = static_cast<float>(x - j);
            for (int c = 0; c < 4; ++c)
                out[c] = src[j * srcStride + c] * (1 - t) + src[k * srcStride + c] * t;
        }
        for (int c = 0; c < 4; ++c) dst[i * dstStride + c] = out[c];
    }
}

// Multiplies two values of 0 to 255 as if they were fractions, rounding to nearest. A factor of
// 255 gives the value back unchanged, and 200 by 128 gives 25727 / 255 = 100.
inline Uint32 Channel(Uint32 value, Uint32 factor) {
    return (value * factor + 127) / 255;
}

// An ARGB pixel with its channels multiplied by a tint (RGBA).
inline Uint32 Tinted(Uint32 p, Uint32 tint) {
    const Uint32 tr = tint >> 24, tg = (tint >> 16) & 0xFF, tb = (tint >> 8) & 0xFF, ta = tint & 0xFF;
    return Channel(p >> 24, ta) << 24 | Channel((p >> 16) & 0xFF, tr) << 16 |
           Channel((p >> 8) & 0xFF, tg) << 8 | Channel(p & 0xFF, tb);
}

// A copy of an area of ARGB pixels with their channels multiplied by a tint, maybe mirrored.
SDL_Surface* CopyTinted(const Rows& source, const SDL_Rect& s, Uint32 tint, bool flipX, bool flipY) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s.w, s.h, 32, PIXEL_FORMAT);
    if (!out) return nullptr;
    const bool plain = tint == 0xFFFFFFFF && !flipX;
    std::vector<Uint32> from(plain ? 0 : static_cast<size_t>(s.w));
    for (int y = 0; y < s.h; ++y) {
        const int row = s.y + (flipY ? s.h - 1 - y : y);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        if (plain) {
            source.Read(row, s.x, s.w, to);
            continue;
        }
        source.Read(row, s.x, s.w, from.data());
        for (int x = 0; x < s.w; ++x) to[x] = Tinted(from[flipX ? s.w - 1 - x : x], tint);
    }
    return out;
}

SDL_Surface* SurfaceTexture::Prepare(const VariantKey& key) const {
    SDL_Surface* out = nullptr;
    const std::optional<Uint32> plainArea = _uniform ? _uniform : PlainArea(key.source);
    if (plainArea) {
        out = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, PIXEL_FORMAT);
        if (out) SDL_FillRect(out, nullptr, Tinted(*plainArea, key.tint));
    } else if (key.source.w == key.width && key.source.h == key.height) {
        if (const Rows source = Source())
            out = CopyTinted(source, key.source, key.tint, key.flipX, key.flipY);
    } else if (key.tint == 0xFFFFFFFF) {
        if (const Rows source = Source()) out = Resampled(source, key);
    } else {
        // A fade or tint of a resized picture starts from the resized copy, not from the art.
        VariantKey plain = key;
        plain.tint = 0xFFFFFFFF;
        plain.encoded = false;
        SDL_Surface* resized = Variant(plain, _lastFrame);
        if (resized)
            out = CopyTinted({resized, nullptr}, {0, 0, resized->w, resized->h}, key.tint, false, false);
    }
    if (!out) return nullptr;
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    if (key.encoded && _encode) SDL_SetSurfaceRLE(out, 1);
    return out;
}

// Rows are resampled across first, then down, as the art is scaled in one pass each way; the rows
// across are made as the pass down reaches them and dropped once it has passed them, so a large
// picture never needs more than a few rows of floats.
SDL_Surface* SurfaceTexture::Resampled(const Rows& source, const VariantKey& key) const {
    const SDL_Rect& s = key.source;
    const int w = key.width, h = key.height;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, PIXEL_FORMAT);
    if (!out) return nullptr;

    std::vector<Uint32> row(static_cast<size_t>(s.w));
    std::vector<float> pixels(static_cast<size_t>(s.w) * 4);
    // The rows across already made, by source row; the pass down uses each for at most two rows
    // out, in order.
    struct Across {
        int row = -1;
        std::vector<float> values;
    };
    Across across[2];
    size_t lastUsed = 0;
    // A row made anew takes the place of the one not asked for last, which may still be in use.
    auto rowAcross = [&](int y) -> const float* {
        for (size_t i = 0; i < 2; ++i) {
            if (across[i].row != y) continue;
            lastUsed = i;
            return across[i].values.data();
        }
        lastUsed = 1 - lastUsed;
        Across& slot = across[lastUsed];
        source.Read(s.y + y, s.x, s.w, row.data());
        for (int x = 0; x < s.w; ++x) {
            const Uint32 p = row[x];
            const float alpha = static_cast<float>(p >> 24) / 255.0f;
            float* premultiplied = &pixels[static_cast<size_t>(x) * 4];
            premultiplied[0] = static_cast<float>((p >> 16) & 0xFF) * alpha;
            premultiplied[1] = static_cast<float>((p >> 8) & 0xFF) * alpha;
            premultiplied[2] = static_cast<float>(p & 0xFF) * alpha;
            premultiplied[3] = alpha;
        }
        slot.row = y;
        slot.values.resize(static_cast<size_t>(w) * 4);
        Resample1D(pixels.data(), s.w, 4, slot.values.data(), w, 4);
        return slot.values.data();
    };

    // One row out at a time from the rows across it covers: the same sums, in the same order, as
    // a resample of whole columns.
    std::vector<float> scaled(static_cast<size_t>(w) * 4);
    const double ratio = static_cast<double>(s.h) / h;
    for (int i = 0; i < h; ++i) {
        if (h == s.h) {
            const float* source = rowAcross(i);
            std::copy(source, source + scaled.size(), scaled.begin());
        } else if (h < s.h) {
            std::fill(scaled.begin(), scaled.end(), 0.0f);
            const double begin = i * ratio, end = (i + 1) * ratio;
            for (int j = static_cast<int>(begin); j < s.h && j < end; ++j) {
                const float weight =
                    static_cast<float>(std::min<double>(end, j + 1) - std::max<double>(begin, j));
                const float* source = rowAcross(j);
                for (size_t v = 0; v < scaled.size(); ++v) scaled[v] += source[v] * weight;
            }
            for (float& v : scaled) v /= static_cast<float>(ratio);
        } else {
            const double y = std::clamp((i + 0.5) * ratio - 0.5, 0.0, s.h - 1.0);
            const int j = static_cast<int>(y);
            const int k = std::min(j + 1, s.h - 1);
            const float t = static_cast<float>(y - j);
            const float* upper = rowAcross(j);
            const float* lower = rowAcross(k);
            for (size_t v = 0; v < scaled.size(); ++v) scaled[v] = upper[v] * (1 - t) + lower[v] * t;
        }
        const int outRow = key.flipY ? h - 1 - i : i;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + outRow * out->pitch);
        for (int x = 0; x < w; ++x) {
            const int sx = key.flipX ? w - 1 - x : x;
            const float* p = &scaled[static_cast<size_t>(sx) * 4];
            const float a = p[3];
            auto channel = [a](float premultiplied) {
                const float straight = a > 0 ? premultiplied / a : 0;
                return static_cast<Uint32>(std::clamp(straight + 0.5f, 0.0f, 255.0f));
            };
            const auto alpha = static_cast<Uint32>(std::clamp(a * 255.0f + 0.5f, 0.0f, 255.0f));
            row[x] = alpha << 24 | channel(p[0]) << 16 | channel(p[1]) << 8 | channel(p[2]);
        }
    }
    return out;
}

SDL_Surface* SurfaceTexture::Variant(const VariantKey& key, uint64_t frame) const {
    const bool identity = key.source.x == 0 && key.source.y == 0 && key.source.w == width() &&
                          key.source.h == height() && key.width == width() && key.height == height() &&
                          key.tint == 0xFFFFFFFF && !key.flipX && !key.flipY;
    if (identity && !_encode) return _pixels;
    for (auto& v : _variants) {
        if (v.key == key) {
            v.lastUsed = frame;
            return v.surface;
        }
    }
    _lastFrame = frame;
    _lastPrepared = frame;
    if (_variants.size() >= MAXIMUM_VARIANTS) {
        auto oldest =
            std::min_element(_variants.begin(), _variants.end(),
                             [](const Prepared& a, const Prepared& b) { return a.lastUsed < b.lastUsed; });
        SDL_FreeSurface(oldest->surface);
        _variants.erase(oldest);
    }
    SDL_Surface* surface = Prepare(key);
    if (surface) _variants.push_back({key, surface, frame});
    return surface;
}

// Opaque white packs to 0xFFFFFFFF, the value that Prepare, CopyTinted and Variant take to mean no
// tint. Packing to bytes also lets float tints that differ by less than a step share one copy.
Uint32 PackTint(Color c) {
    return Uint32{Color::ToByte(c.r)} << 24 | Uint32{Color::ToByte(c.g)} << 16 |
           Uint32{Color::ToByte(c.b)} << 8 | Color::ToByte(c.a);
}

// Blends one straight-alpha ARGB pixel over a pixel of a 32-bit target.
inline void BlendOnto(Uint32* target, const SDL_PixelFormat* f, Uint32 argb) {
    // Each channel is an average weighted by the source alpha: 200 at alpha 128 over 100 gives
    // (200 * 128 + 100 * 127) / 255 = 150. The masks and shifts come from the target's format, as
    // its channel order may differ from ARGB, and bits outside the three colours are kept.
    const Uint32 a = argb >> 24;
    if (a == 0) return;
    const Uint32 sr = (argb >> 16) & 0xFF, sg = (argb >> 8) & 0xFF, sb = argb & 0xFF;
    const Uint32 d = *target;
    const Uint32 dr = (d & f->Rmask) >> f->Rshift, dg = (d & f->Gmask) >> f->Gshift,
                 db = (d & f->Bmask) >> f->Bshift;
    const Uint32 r = (sr * a + dr * (255 - a)) / 255, g = (sg * a + dg * (255 - a)) / 255,
                 b = (sb * a + db * (255 - a)) / 255;
    *target = (d & ~(f->Rmask | f->Gmask | f->Bmask)) | r << f->Rshift | g << f->Gshift | b << f->Bshift;
}

}  // namespace

// No viewport is set yet, so Target only fetches the window's surface here. That surface belongs
// to SDL and is not freed by the destructor.
SurfaceRenderer::SurfaceRenderer(SDL_Window* window) : _window(window) {
    if (!Target())
        throw std::runtime_error(std::string("Could not get the window's surface: ") + SDL_GetError());
    // The blending loops write whole 32-bit pixels.
    if (_output->format->BytesPerPixel != 4) throw std::runtime_error("The window's surface is not 32-bit.");
}

SurfaceRenderer::SurfaceRenderer(int width, int height) {
    _own = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!_own) throw std::runtime_error(std::string("Could not create a surface: ") + SDL_GetError());
    // With no window to ask, Target leaves _output as set here for the renderer's whole life.
    _output = _target = _own;
}

SurfaceRenderer::~SurfaceRenderer() {
    ReleaseCachedTextures();
    // The view points into the output's pixels, so it goes before the surface that holds them.
    if (_view) SDL_FreeSurface(_view);
    if (_own) SDL_FreeSurface(_own);
}

// Refreshes _output and chooses _target: the output itself when the viewport is unset or covers
// it, otherwise a view of the part. If the view cannot be made, drawing falls back to the whole
// output. Null means that the window gave no surface.
SDL_Surface* SurfaceRenderer::Target() {
    // The window's surface is replaced when the window is resized.
    if (_window) _output = SDL_GetWindowSurface(_window);
    _target = _output;
    if (!_output) return nullptr;
    const SDL_Rect whole{0, 0, _output->w, _output->h};
    SDL_Rect area = whole;
    // A viewport measured before a resize may reach past the new surface for a frame.
    if (_viewport) {
        const SDL_Rect asked{_viewport->x, _viewport->y, _viewport->width, _viewport->height};
        // A viewport wholly outside the surface counts as none; area is set again because the
        // failed intersection may have written to it.
        if (!SDL_IntersectRect(&asked, &whole, &area)) area = whole;
    }
    if (SDL_RectEquals(&area, &whole)) {
        if (_view) SDL_FreeSurface(_view);
        _view = nullptr;
        return _target;
    }
    Uint8* pixels = static_cast<Uint8*>(_output->pixels) + area.y * _output->pitch +
                    area.x * _output->format->BytesPerPixel;
    // The view is kept while it still describes the same pixels, and with it the clip that SetClip
    // put on it. Comparing the pixel address notices both a moved viewport and a replaced window
    // surface.
    if (!_view || _view->pixels != pixels || _view->w != area.w || _view->h != area.h ||
        _view->pitch != _output->pitch || _view->format->format != _output->format->format) {
        if (_view) SDL_FreeSurface(_view);
        _view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, area.w, area.h, _output->format->BitsPerPixel,
                                                   _output->pitch, _output->format->format);
        if (!_view) Log::Error(std::string("Could not draw into a part of the screen: ") + SDL_GetError());
    }
    if (_view) _target = _view;
    return _target;
}

// The size of the whole output, not of the viewport, as of the last call to Target.
Vector2 SurfaceRenderer::OutputSize() const {
    return _output ? Vector2{static_cast<float>(_output->w), static_cast<float>(_output->h)} : Vector2{};
}

void SurfaceRenderer::SetViewport(const PixelRect& area) {
    _viewport = area;
    Target();
}

void SurfaceRenderer::Clear(Color color) {
    if (!Target()) return;
    SDL_Rect clip;
    // SDL_FillRect respects the clip, so it is lifted to clear the whole output, the borders
    // outside the viewport included, and then put back.
    SDL_GetClipRect(_output, &clip);
    SDL_SetClipRect(_output, nullptr);
    SDL_FillRect(
        _output, nullptr,
        SDL_MapRGB(_output->format, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b)));
    SDL_SetClipRect(_output, &clip);
}

std::shared_ptr<Texture> SurfaceRenderer::LoadTexture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("Could not load the picture '" + path + "': " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* pixels = ArtPixels(loaded);
    if (!pixels) return nullptr;
    return std::make_shared<SurfaceTexture>(pixels, path, frame());
}

std::shared_ptr<Texture> SurfaceRenderer::CreateTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* argb = ToArgb(surface);
    return argb ? std::make_shared<SurfaceTexture>(argb) : nullptr;
}

void SurfaceRenderer::DrawTexture(const Texture& texture, const Rect* source, const Rect& destination,
                                  Color tint, float angle, Vector2 pivot, bool flipX, bool flipY) {
    const auto* pictures = dynamic_cast<const SurfaceTexture*>(&texture);
    if (!pictures)
        throw std::logic_error("A texture of another renderer cannot be drawn by the software renderer.");
    SDL_Surface* target = _target;
    if (!target || tint.a <= 0) return;
    // Edges are rounded, not sizes, so that the pieces of a sliced frame meet without gaps. Each
    // edge is first snapped to 1/1024 of a pixel: the float error of x + width must not send an
    // edge that lies on a half pixel one way for one piece and the other way for the next.
    const auto edge = [](float v) {
        return static_cast<int>(std::lround(std::round(static_cast<double>(v) * 1024) / 1024));
    };
    const int x0 = edge(destination.x), y0 = edge(destination.y);
    const int x1 = edge(destination.x + destination.width);
    const int y1 = edge(destination.y + destination.height);
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect src{0, 0, texture.width(), texture.height()};
    if (source) {
        src = {static_cast<int>(source->x), static_cast<int>(source->y), static_cast<int>(source->width),
               static_cast<int>(source->height)};
        SDL_Rect whole{0, 0, texture.width(), texture.height()};
        if (!SDL_IntersectRect(&src, &whole, &src)) return;
    }
    const bool rotated = std::fmod(angle, 360.0f) != 0;
    if (pictures->uniform() && !rotated) {
        // A plain colour (the dimming behind a panel, often larger than the screen) needs no copy
        // of its whole size: a band of it is drawn down the visible rows.
        const int rows = std::min(y1 - y0, UNIFORM_BAND_ROWS);
        SDL_Surface* band =
            pictures->Variant({src, x1 - x0, rows, PackTint(tint), false, false, true}, frame());
        if (!band) return;
        SDL_Rect clip;
        SDL_GetClipRect(target, &clip);
        const int first = std::max(y0, y0 + (clip.y - y0) / rows * rows);
        for (int y = first; y < std::min(y1, clip.y + clip.h); y += rows) {
            SDL_Rect part{0, 0, x1 - x0, std::min(rows, y1 - y)};
            SDL_Rect dst{x0, y, part.w, part.h};
            SDL_BlitSurface(band, &part, target, &dst);
        }
        return;
    }
    const VariantKey key{src, x1 - x0, y1 - y0, PackTint(tint), flipX, flipY, !rotated};
    SDL_Surface* picture = pictures->Variant(key, frame());
    if (!picture) return;
    if (!rotated) {
        SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_BlitSurface(picture, nullptr, target, &dst);
        return;
    }
    // Rotation is rare (spinning icons): each target pixel samples the prepared copy.
    const float r = angle * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    const float cx = static_cast<float>(x0) + pivot.x, cy = static_cast<float>(y0) + pivot.y;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (auto [px, py] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
        const float dx = static_cast<float>(px) - cx, dy = static_cast<float>(py) - cy;
        const float rx = cx + dx * c - dy * s, ry = cy + dx * s + dy * c;
        minX = std::min(minX, rx), maxX = std::max(maxX, rx), minY = std::min(minY, ry),
        maxY = std::max(maxY, ry);
    }
    SDL_Rect clip;
    SDL_GetClipRect(target, &clip);
    const int bx0 = std::max(clip.x, static_cast<int>(std::floor(minX)));
    const int by0 = std::max(clip.y, static_cast<int>(std::floor(minY)));
    const int bx1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(maxX)));
    const int by1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY)));
    SDL_LockSurface(picture);
    SDL_LockSurface(target);
    for (int y = by0; y < by1; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        for (int x = bx0; x < bx1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            const int u = static_cast<int>(std::floor(cx + dx * c + dy * s)) - x0;
            const int v = static_cast<int>(std::floor(cy - dx * s + dy * c)) - y0;
            if (u < 0 || v < 0 || u >= picture->w || v >= picture->h) continue;
            const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                                             v * picture->pitch)[u];
            BlendOnto(&row[x], target->format, p);
        }
    }
    SDL_UnlockSurface(target);
    SDL_UnlockSurface(picture);
}

void SurfaceRenderer::FillRect(const Rect& rect, Color color) {
    SDL_Surface* target = _target;
    if (!target || color.a <= 0) return;
    SDL_Rect r{static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)), 0, 0};
    r.w = static_cast<int>(std::lround(rect.x + rect.width)) - r.x;
    r.h = static_cast<int>(std::lround(rect.y + rect.height)) - r.y;
    const Uint8 cr = Color::ToByte(color.r), cg = Color::ToByte(color.g), cb = Color::ToByte(color.b);
    if (Color::ToByte(color.a) == 255) {
        SDL_FillRect(target, &r, SDL_MapRGB(target->format, cr, cg, cb));
        return;
    }
    SDL_Rect clip;
    SDL_GetClipRect(target, &clip);
    if (!SDL_IntersectRect(&r, &clip, &r)) return;
    const Uint32 a = Color::ToByte(color.a);
    if (a == 0) return;
    const SDL_PixelFormat* f = target->format;
    SDL_LockSurface(target);
    if (f->Rloss || f->Gloss || f->Bloss) {
        const Uint32 argb = a << 24 | Uint32{cr} << 16 | Uint32{cg} << 8 | cb;
        for (int y = r.y; y < r.y + r.h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
            for (int x = r.x; x < r.x + r.w; ++x) BlendOnto(&row[x], f, argb);
        }
    } else {
        // One colour over many pixels (the veil over the splash is the whole screen): the blend of
        // each channel is worked out once for each of its 256 values, as BlendOnto works it out.
        std::array<Uint32, 256> red, green, blue;
        for (Uint32 v = 0; v < 256; ++v) {
            red[v] = (cr * a + v * (255 - a)) / 255 << f->Rshift;
            green[v] = (cg * a + v * (255 - a)) / 255 << f->Gshift;
            blue[v] = (cb * a + v * (255 - a)) / 255 << f->Bshift;
        }
        const Uint32 kept = ~(f->Rmask | f->Gmask | f->Bmask);
        for (int y = r.y; y < r.y + r.h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
            for (int x = r.x; x < r.x + r.w; ++x) {
                const Uint32 d = row[x];
                row[x] = (d & kept) | red[(d & f->Rmask) >> f->Rshift] | green[(d & f->Gmask) >> f->Gshift] |
                         blue[(d & f->Bmask) >> f->Bshift];
            }
        }
    }
    SDL_UnlockSurface(target);
}

// The clip is stored on the current _target, so it does not follow when SetViewport or a resize
// switches to another surface; set it after the viewport. Null lifts it.
void SurfaceRenderer::SetClip(const Rect* rect) {
    if (!_target) return;
    if (!rect) {
        SDL_SetClipRect(_target, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::lround(rect->x)), y0 = static_cast<int>(std::lround(rect->y));
    const SDL_Rect r{x0, y0, static_cast<int>(std::lround(rect->x + rect->width)) - x0,
                     static_cast<int>(std::lround(rect->y + rect->height)) - y0};
    SDL_SetClipRect(_target, &r);
}

// Saves the whole output, also the parts outside the viewport.
bool SurfaceRenderer::SaveScreenshot(const std::string& path) {
    if (_output && IMG_SavePNG(_output, path.c_str()) == 0) return true;
    Log::Error("Could not write the screenshot '" + path + "': " + SDL_GetError());
    return false;
}

void SurfaceRenderer::Present() {
    if (_window) SDL_UpdateWindowSurface(_window);
    EndFrame();
}

}  // namespace engine
